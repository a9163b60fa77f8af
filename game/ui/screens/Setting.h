#pragma once
// The sound, music and vibration switches, and the language, shown by its own name: a
// press opens the language picker (LanguageSelect).
#include <any>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/SoundSwitches.h"
#include "game/ui/views/UIBase.h"

class Setting : public UIBase {
 public:
  static constexpr float kCloseTime = 1.0f;  // length of "SettingClose"

  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnSound;
  engine::Ref<engine::Button> btnMusic;
  engine::Ref<engine::Button> btnVibrate;
  engine::Ref<engine::Button> btnLanguage;
  engine::Ref<engine::Label> lblLanguage;  // the current language's name
  SwitchImages soundArray;  // "Open", "Close"
  SwitchImages musicArray;
  SwitchImages vibrateArray;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiImage> picCloseMask;

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void Open(const ViewValues& values) override;
  void Close(float time) override;

 private:
  void ShowLanguage();
  void OnLanguageChange(const std::any&);
};
