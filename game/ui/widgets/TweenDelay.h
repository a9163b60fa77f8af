#pragma once
// Switches a tween between its own delay and a longer (or shorter) one. Placed in a
// template it takes `myTween` (the first tween on its object when none is named) and
// `changeDelay`, the delay ChangeDelay switches to; buttons call ChangeDelay and
// RecoveryDelay from the template.
#include "engine/anim/Tweener.h"
#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class TweenDelay : public MonoBase {
 public:
  float currDelay = 0;
  float changeDelay = 0;  // never below 0
  engine::Ref<engine::Tweener> myTween;

  void Awake() override;
  void InitTween(engine::Tweener& tween, float extra);
  void ChangeDelay() {
    if (myTween) myTween->delay = changeDelay;
  }
  void RecoveryDelay() {
    if (myTween) myTween->delay = currDelay;
  }
};
