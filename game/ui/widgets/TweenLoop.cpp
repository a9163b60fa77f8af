/*
 * Awake gathers the tweens and sums the delays of the looping ones once; OnEnable starts a task
 * that waits that long, restarts those tweens and repeats, and OnDisable stops it.
 */
#include "game/ui/widgets/TweenLoop.h"

#include "engine/scene/Engine.h"

void TweenLoop::Awake() {
  std::vector<engine::Tweener*> found;
  gameObject().GetComponents(found);
  mLoopTime = 0;
  for (engine::Tweener* t : found) {
    tweens.emplace_back(t);
    if (t->isNewLoop) mLoopTime += t->delay;
  }
}

void TweenLoop::OnEnable() {
  if (loopTask) engine::Tasks().Stop(loopTask);
  loopTask = engine::Tasks().Start(Loop(engine::Ref<TweenLoop>(this)), &gameObject());
}

void TweenLoop::OnDisable() {
  if (loopTask) engine::Tasks().Stop(loopTask);
  loopTask = {};
}

engine::Task TweenLoop::Loop(engine::Ref<TweenLoop> self) {
  while (self && self->gameObject().activeInHierarchy()) {
    co_await engine::WaitForSeconds{self->mLoopTime};
    // The component may be destroyed during the wait, so self is tested again before its tweens
    // are touched.
    if (!self) co_return;
    for (const auto& t : self->tweens) {
      if (!t || !t->isNewLoop) continue;
      t->ResetToBeginning();
      t->PlayForward();
    }
  }
}
