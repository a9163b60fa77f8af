#pragma once
// Owns the pop-up root and the tip and box views under it, each made on first use and
// kept. The root is opened (and stacked above the open screens) at every request and
// closed, after the exit animation, when nothing under it is left showing.
#include <string>

#include "engine/base/Object.h"
#include "game/core/SingleBase.h"
#include "game/ui/popups/PopupBoxData.h"
#include "game/ui/popups/PopupBoxRoot.h"
#include "game/ui/popups/PopupBoxTipUI.h"
#include "game/ui/popups/PopupBoxYesOrNoUI.h"
#include "game/ui/popups/PopupBoxYesUI.h"

class PopupBoxManager : public SingleBase<PopupBoxManager> {
 public:
  engine::Ref<PopupBoxRoot> _popupBoxRoot;
  engine::Ref<PopupBoxYesUI> _popupBoxYesUi;
  engine::Ref<PopupBoxYesOrNoUI> _popupBoxYesOrNoUi;
  engine::Ref<PopupBoxTipUI> _popupBoxTips;

  // The root, opened through UIManager the first time.
  PopupBoxRoot* popupBoxRoot();

  static void ShowTip(const std::string& text);
  void ShowTips(const std::string& text);
  // Boxes of any type but Yes and YesOrNo are ignored.
  static void Show(const PopupBoxData& data);
  void ShowPopupBox(const PopupBoxData& data);
  // Closes the box of that type; the root closes too unless something under it is
  // still showing (a queued box that took the closed one's place, a running tip).
  static void Close(PopupBoxType type);
  void ClosePopupBox(PopupBoxType type);
  // The tip's timer ran out: the tip closes, and the root unless a box is up.
  static void CloseTip();

 private:
  friend class SingleBase<PopupBoxManager>;
  PopupBoxManager() = default;
  bool AnyShowing() const;
  void CloseRootIfIdle();
};
