#pragma once
// The reward box offered on the level map: a multiple of 300 gold for a video.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class Box : public UIBase {
 public:
  static constexpr float kCloseTime = 1.1f;  // length of "BoxClose"

  engine::Ref<engine::Label> lblRewardGold;
  engine::Ref<engine::Button> btnVido;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::UiImage> picCloseMask;
  engine::Ref<engine::Animator> animator;

  void InitView() override;
  void Open(const ViewValues& values) override;
  void Close(float time) override;
};
