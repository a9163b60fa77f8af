#pragma once
// One level cell of the level map. Its button sits inside "GroupUnlock", so a locked
// level cannot be pressed.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class MainItem : public UIBase {
 public:
  static constexpr float kUnlockTime = 0.93f;  // length of "LevelUnlock"
  static constexpr float kStartDelay = 0.5f;   // start mask shows this long before play

  engine::Ref<engine::GameObject> GroupUnlock;
  engine::Ref<engine::GameObject> GroupLock;
  engine::Ref<engine::Label> lblLevel;
  engine::Ref<engine::Button> btnClick;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiImage> picDian;
  engine::Ref<engine::UiImage> picBg1;
  engine::Ref<engine::UiImage> picLock1;
  engine::Ref<engine::GameObject> picDone;     // a cleared level, with its stars
  std::array<engine::Ref<engine::GameObject>, 3> starsOn;  // the lit half of each star
  engine::Ref<engine::Label> lblBest;          // the level to play next, once tried: the furthest a run got
  engine::Ref<engine::GameObject> picCurrent;  // the level to play next: its highlight
  int levelItemData = 0;  // the level id shown

  void InitView() override;
  void RefreshItem(int levelId);

 private:
  static float UnlockPlayed(int levelId);
  static engine::Task YieldUnlock(engine::Ref<MainItem> self, int id, float time);
  static engine::Task YieldStart();
  engine::TaskHandle unlockTask;
};
