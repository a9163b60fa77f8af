#pragma once
// The sound and music switches.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class Setting : public UIBase {
 public:
  static constexpr float kCloseTime = 1.0f;  // length of "SettingClose"

  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnSound;
  engine::Ref<engine::Button> btnMusic;
  std::array<engine::Ref<engine::UiImage>, 2> soundArray;  // "Open", "Close"
  std::array<engine::Ref<engine::UiImage>, 2> musicArray;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiImage> picCloseMask;

  void InitView() override;
  void Open(const ViewValues& values) override;
  void Close(float time) override;

 private:
  static void Refresh(const std::array<engine::Ref<engine::UiImage>, 2>& images, bool on);
};
