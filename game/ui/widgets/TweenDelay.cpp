#include "game/ui/widgets/TweenDelay.h"

#include <algorithm>

void TweenDelay::InitTween(engine::Tweener& tween, float extra) {
  myTween = &tween;
  currDelay = tween.delay;
  changeDelay = std::max(0.0f, tween.delay + extra);
}
