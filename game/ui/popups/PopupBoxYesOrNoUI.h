#pragma once
// A two-button box: Yes runs its action and then closes, No closes and then runs its
// action.
#include "game/ui/popups/PopupBoxYesUI.h"

class PopupBoxYesOrNoUI : public PopupBoxYesUI {
 public:
  engine::Ref<engine::Label> lblBtnNoText;
  engine::Ref<engine::Button> btnNo;

  void InitView() override;

 protected:
  PopupBoxType OwnType() const override { return PopupBoxType::YesOrNo; }
  // The No caption and action of the box on screen (a queued box brings its own).
  void FillMore(const PopupBoxData& data) override;
};
