/*
 * Ties the component names used by templates to their C++ types. Screens opened through the view
 * manager go through AddView, while parts that live inside another screen are added to the
 * registry alone.
 */
#include "game/ui/screens/ScreenRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/Box.h"
#include "game/ui/screens/EndlessUI.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/GoldText.h"
#include "game/ui/screens/LanguageSelect.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainItem.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/screens/Setting.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/screens/ShopGroupItem.h"
#include "game/ui/screens/OfferButton.h"
#include "game/ui/views/ViewRegistration.h"

namespace {

// Registers the component only, so a type added this way is not made a view that can be opened by
// name.
template <class T>
void AddChildView(engine::ComponentRegistry& r, const char* name) {
  r.Add<T>(name);
}

}  // namespace

void RegisterScreenComponents(engine::ComponentRegistry& r) {
  AddView<Main>(r, "Main");
  AddView<BattleUI>(r, "BattleUI");
  AddView<GameResult>(r, "GameResult");
  AddView<Restart>(r, "Restart");
  AddView<Shop>(r, "Shop");
  AddView<Box>(r, "Box");
  AddView<Setting>(r, "Setting");
  AddView<PauseUI>(r, "PauseUI");
  AddView<LoadSceneUI>(r, "LoadSceneUI");
  AddView<LanguageSelect>(r, "LanguageSelect");
  AddChildView<MainUI>(r, "MainUI");
  AddChildView<EndlessUI>(r, "EndlessUI");
  AddChildView<MainItem>(r, "MainItem");
  AddChildView<ShopGroupItem>(r, "ShopGroupItem");
  // The field lets the row template supply its cells; MainUI takes the number of levels per row
  // from this list.
  r.Add<GroupItem>("GroupItem").Field("mItemList", &GroupItem::mItemList);
  r.Add<GoldText>("GoldText");
  r.Add<VideoButton>("VideoButton").Field("unavailableAlpha", &VideoButton::unavailableAlpha);
  // Price and strictly are not exposed to templates here; Restart sets them in code for its own
  // button.
  r.Add<GoldButton>("GoldButton").Field("unavailableAlpha", &GoldButton::unavailableAlpha);
}
