#pragma once
// Replays the object's new-loop tweens over and over, waiting the sum of their delays
// between rounds, while the object is shown.
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "game/core/MonoBase.h"

class TweenLoop : public MonoBase {
 public:
  std::vector<engine::Ref<engine::Tweener>> tweens;
  float mLoopTime = 0;  // seconds between rounds

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Task Loop(engine::Ref<TweenLoop> self);
  engine::TaskHandle loopTask;
};
