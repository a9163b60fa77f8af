/*
 * Registers the pop-up root, the tip, both boxes and the plain UIBase as views in the component
 * registry, each under its class name as a string.
 */
#include "game/ui/popups/PopupRegistration.h"

#include "game/ui/popups/PopupBoxRoot.h"
#include "game/ui/popups/PopupBoxTipUI.h"
#include "game/ui/popups/PopupBoxYesOrNoUI.h"
#include "game/ui/popups/PopupBoxYesUI.h"
#include "game/ui/views/ViewRegistration.h"

void RegisterPopupComponents(engine::ComponentRegistry& r) {
  AddView<UIBase>(r, "UIBase");
  AddView<PopupBoxRoot>(r, "PopupBoxRoot");
  AddView<PopupBoxTipUI>(r, "PopupBoxTipUI");
  AddView<PopupBoxYesUI>(r, "PopupBoxYesUI");
  AddView<PopupBoxYesOrNoUI>(r, "PopupBoxYesOrNoUI");
}
