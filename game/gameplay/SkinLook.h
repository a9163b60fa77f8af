#pragma once
// A ball skin's look in play, on the root of its template: its trails (TrailRenderer
// below it) are laid only in flight, its "Catch" burst plays when a cannon takes the
// ball and its "Pop" burst when the ball dies, and its own animator plays "Fly" in
// flight, "Catch" once on a catch and its default state at rest (each state only
// when the skin has it). It watches the ball it rides (the PlayerControl above it)
// once a frame, so the ball's own code needs no hook; anywhere else it stays at rest.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/MonoBase.h"

class PlayerControl;

class SkinLook : public MonoBase {
 public:
  enum class Ball { Resting, Flying, Dead };

  void OnEnable() override;
  void LateUpdate() override;
  Ball Shown() const { return shown; }

 private:
  void Show(Ball state);
  bool Play(const char* state) const;  // false when the skin has no such state

  engine::Ref<PlayerControl> player;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::TrailRenderer>> trails;
  engine::Ref<engine::ParticleSystem> catchBurst, popBurst;
  bool looked = false;
  Ball shown = Ball::Resting;
};
