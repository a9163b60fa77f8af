/*
 * Restarts its tween from the beginning on request.
 */
#include "game/ui/TweenOpen.h"

void TweenOpen::InitTween(engine::Tweener& t) {
  tween = &t;
  Replay();
}

void TweenOpen::Replay() {
  // No tween until InitTween has run.
  if (!tween) return;
  tween->ResetToBeginning();
  tween->PlayForward();
}
