#pragma once
// The skin's entrance at the start of a run: 1.35 s of animation on the ball, then
// the callback hands over to the real skin.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Task.h"
#include "game/core/MonoBase.h"

class ActorShow : public MonoBase {
 public:
  static constexpr const char* TemplateName = "ActorShow";
  static constexpr float Duration = 1.35f;  // seconds

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::function<void()> callBack;

  static ActorShow* Show(std::function<void()> callBack);
  void OnShow();
  void OnDes();
  // Ends the entrance now, without its callback: the run it began for is over.
  void Cancel();

 private:
  static engine::Task YieldDes(engine::Ref<ActorShow> self);
  engine::TaskHandle task;
};
