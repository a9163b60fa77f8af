/*
 * Records a tween's own delay and a clamped alternative, the two values the header's switches
 * write back.
 */
#include "game/ui/widgets/TweenDelay.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

void TweenDelay::Awake() {
  if (!myTween) myTween = gameObject().GetComponent<engine::Tweener>();
  // InitTween takes an offset, so the wanted delay is turned into one: delay 2 and changeDelay 5
  // give 3, and changeDelay stays 5.
  if (myTween) InitTween(*myTween, changeDelay - myTween->delay);
}

void TweenDelay::InitTween(engine::Tweener& tween, float extra) {
  myTween = &tween;
  currDelay = tween.delay;
  changeDelay = std::max(0.0f, tween.delay + extra);
}
