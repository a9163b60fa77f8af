#pragma once
// Base of the tip and the boxes.
#include "game/ui/PopupBoxData.h"
#include "game/ui/UIBase.h"

class PopupBoxUIBase : public UIBase {
 public:
  using UIBase::Open;
  PopupBoxType _popupBoxType = PopupBoxType::Yes;

  // Shows the view (its plain Open runs with no values).
  virtual void Open(const PopupBoxData& data) {
    Show(true, 0, {});
    UIBase::Open(ViewValues{});
  }
};
