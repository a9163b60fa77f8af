/*
 * Wires the pause card's buttons once in InitView and shows the state of its switches on each
 * Open. Resume and home only pass the request to the ScreenHost, which handles the run itself.
 */
#include "game/ui/screens/PauseUI.h"

#include "engine/anim/Animator.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/GameToolUi.h"

void PauseUI::InitView() {
  UIBase::InitView();
  btnResume = GetChildElement<engine::Button>("btnResume");
  btnHome = GetChildElement<engine::Button>("btnHome");
  btnSound = GetChildElement<engine::Button>("BtnSound");
  btnMusic = GetChildElement<engine::Button>("BtnMusic");
  btnVibrate = GetChildElement<engine::Button>("BtnVibrate");
  // The images must be found before BindSwitch and ShowSwitch are given them.
  soundArray = FindSwitchImages(btnSound.Get());
  musicArray = FindSwitchImages(btnMusic.Get());
  vibrateArray = FindSwitchImages(btnVibrate.Get());
  SetBtnFunc(btnResume.Get(), [] { ScreenHost::Current().ResumeRun(); });
  SetBtnFunc(btnHome.Get(), [] { ScreenHost::Current().QuitRun(); });
  BindSwitch(btnSound.Get(), soundArray, SoundSwitch::Sound);
  BindSwitch(btnMusic.Get(), musicArray, SoundSwitch::Music);
  BindSwitch(btnVibrate.Get(), vibrateArray, SoundSwitch::Vibrate);
}

void PauseUI::Open(const ViewValues&) {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("PauseOpen");
  // Shown afresh at each opening, because the Setting screen binds the same three switches and may
  // have changed them since.
  ShowSwitch(soundArray, SoundSwitch::Sound);
  ShowSwitch(musicArray, SoundSwitch::Music);
  ShowSwitch(vibrateArray, SoundSwitch::Vibrate);
}
