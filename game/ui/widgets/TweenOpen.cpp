#include "game/ui/widgets/TweenOpen.h"

void TweenOpen::InitTween(engine::Tweener& t) {
  tween = &t;
  Replay();
}

void TweenOpen::Replay() {
  if (!tween) return;
  // Forward first: the beginning of a tween last played backwards is its end.
  tween->PlayForward();
  tween->ResetToBeginning();
}
