#pragma once
// Switches a tween between its own delay and a longer (or shorter) one.
#include "engine/anim/Tweener.h"
#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class TweenDelay : public MonoBase {
 public:
  float currDelay = 0;
  float changeDelay = 0;  // never below 0
  engine::Ref<engine::Tweener> myTween;

  void InitTween(engine::Tweener& tween, float extra);
  void ChangeDelay() {
    if (myTween) myTween->delay = changeDelay;
  }
  void RecoveryDelay() {
    if (myTween) myTween->delay = currDelay;
  }
};
