#include "game/ui/popups/PopupBoxYesOrNoUI.h"

#include "game/ui/views/GameToolUi.h"
#include "game/ui/popups/PopupBoxManager.h"

void PopupBoxYesOrNoUI::InitView() {
  PopupBoxYesUI::InitView();
  lblBtnNoText = GetChildElement<engine::Label>("lblBtnNoText");
  btnNo = GetChildElement<engine::Button>("btnNo");
}

// Bound when the box is shown, from its own data: a queued box cannot hand its No
// action to the one on screen.
void PopupBoxYesOrNoUI::FillMore(const PopupBoxData& data) {
  if (lblBtnNoText) lblBtnNoText->SetText(data.btnNoText);
  SetBtnFunc(btnNo.Get(), [self = engine::Ref<PopupBoxYesOrNoUI>(this), noEvent = data.btnNoEvent] {
    if (!self || !self->isShowing) return;
    PopupBoxManager::Close(PopupBoxType::YesOrNo);
    if (noEvent) noEvent();
  });
}
