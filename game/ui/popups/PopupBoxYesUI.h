#pragma once
// A one-button box. Boxes asked for while one is up wait in a queue and show, in
// order, as each one before them is answered.
#include <deque>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/popups/PopupBoxUIBase.h"

class PopupBoxYesUI : public PopupBoxUIBase {
 public:
  using PopupBoxUIBase::Open;

  engine::Ref<engine::UiImage> picIcon;
  engine::Ref<engine::Button> btnYes;
  engine::Ref<engine::Label> lblInfo;
  engine::Ref<engine::Label> lblNum;
  engine::Ref<engine::Label> lblTitle;
  engine::Ref<engine::Label> lblBtnYesText;
  engine::Ref<engine::RawImage> picRawIcon;
  std::deque<PopupBoxData> listQueue;
  bool isShowing = false;

  void InitView() override;
  void Open(const PopupBoxData& data) override;
  // Fills the widgets with the next queued box.
  void Show();
  // Answered: the next queued box takes its place (the view stays up), else it hides.
  void Close(float time) override;
  // "X" followed by the count in its shortest decimal form ("X2", "X1.5").
  static std::string NumText(double num);

 protected:
  // The kind this view closes as (the two-button box closes as YesOrNo).
  virtual PopupBoxType OwnType() const { return PopupBoxType::Yes; }
  // What a subclass adds to the box being shown.
  virtual void FillMore(const PopupBoxData& data) {}
  // The data the widgets show now.
  PopupBoxData current;
};
