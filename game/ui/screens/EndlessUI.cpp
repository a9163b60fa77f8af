/*
 * Fills the endless panel's best score from the host each time the panel opens; the play button
 * only asks the host for the Gameing state and does not set the mode itself.
 */
#include "game/ui/screens/EndlessUI.h"

#include "game/core/NumberText.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/ScreenHost.h"

void EndlessUI::InitView() {
  UIBase::InitView();
  btnPlay = GetChildElement<engine::Button>("btnPlay");
  lblScoreValue = GetChildElement<engine::Label>("lblScoreValue");
  lblBestValue = GetChildElement<engine::Label>("lblBestValue");
  SetBtnFunc(btnPlay.Get(), [] { ScreenHost::Current().SetGameState(ScreenGameState::Gameing); });
}

void EndlessUI::Open(const ViewValues&) {
  if (lblBestValue) lblBestValue->SetText(NumberText::General(ScreenHost::Current().EndLessBestScore()));
}
