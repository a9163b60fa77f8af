/*
 * Adds a second button to the yes box, with its own text and callback.
 */
#include "game/ui/PopupBoxYesOrNoUI.h"

#include "game/ui/ButtonBinder.h"
#include "game/ui/PopupBoxManager.h"

void PopupBoxYesOrNoUI::InitView() {
  PopupBoxYesUI::InitView();
  lblBtnNoText = GetChildElement<engine::Label>("lblBtnNoText");
  btnNo = GetChildElement<engine::Button>("btnNo");
}

void PopupBoxYesOrNoUI::FillMore(const PopupBoxData& data) {
  if (lblBtnNoText) lblBtnNoText->SetText(data.btnNoText);
  // The callback is captured by value because the click comes after FillMore has returned.
  SetBtnFunc(btnNo.Get(), [noEvent = data.btnNoEvent] {
    // Closing first keeps a box that the callback opens from being closed by this click.
    PopupBoxManager::Close(PopupBoxType::YesOrNo);
    if (noEvent) noEvent();
  });
}
