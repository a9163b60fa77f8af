#pragma once
// The pause card over a paused run: resume, home (gives the run up and opens the main
// screen), and the sound, music and vibration switches. It runs on real time, as the
// game's clock stands still under it.
#include "game/ui/screens/SoundSwitches.h"
#include "game/ui/views/UIBase.h"

class PauseUI : public UIBase {
 public:
  engine::Ref<engine::Button> btnResume;
  engine::Ref<engine::Button> btnHome;
  engine::Ref<engine::Button> btnSound, btnMusic, btnVibrate;
  SwitchImages soundArray, musicArray, vibrateArray;

  void InitView() override;
  void Open(const ViewValues& values) override;
  // At once: the run goes on the moment the player asks.
  void Close(float time) override { UIBase::Close(0); }
};
