#pragma once
// The second-chance screen: a 5 s countdown; revive for a video or 100 gold, or give up.
#include "engine/anim/Animator.h"
#include "game/core/GameConfig.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class Restart : public UIBase {
 public:
  static constexpr float kCountdown = 5;      // seconds
  static constexpr double kGoldPrice = GameConfig::ReviveGoldValue;  // paid only with more than this
  static constexpr float kCloseTime = 1.65f;  // length of "RestartClose"

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnRestart;
  engine::Ref<engine::Button> btnGold;
  engine::Ref<engine::Label> lblTime;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<engine::UiImage> picClosMask;
  engine::Ref<engine::UiImage> picProgress;
  engine::Ref<engine::GameObject> objTimeing, objRestart, objTimeOver;
  engine::Ref<engine::Animator> aniTimeing, aniRestart, aniTimeOver;

  engine::TaskHandle task;
  float closeTime = 0;

  void InitView() override;
  void Open(const ViewValues& values) override;
  void Close(float time) override;
  // 1 counting, 2 revived, 3 dead; other values change nothing.
  void SetTimeState(int state);
  int TimeState() const { return timeState; }
  void OnRestart();
  // The run is given up elsewhere (the pause card's way home): the countdown stops and
  // the offer hides at once, ending nothing itself.
  void Dismiss();

 private:
  static engine::Task YieldClose(engine::Ref<Restart> self);
  void StopCountdown();
  int timeState = 0;
};
