#pragma once
// A ball skin's look in play, on the root of its template: its trails (TrailRenderer
// below it) are laid only in flight, its "Catch" burst plays when a cannon takes the
// ball and its "Pop" burst when the ball dies, and its own animator plays "Fly" in
// flight, "Catch" once on a catch and its default state at rest (each state only
// when the skin has it). It watches the ball it rides (the PlayerControl above it)
// once a frame, so the ball's own code needs no hook; anywhere else it stays at rest.
// With trailTakesBallColour its trails take the ball's colour (the colour group's, so
// they show on a light course as on a dark one), keeping their own alpha.
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/MonoBase.h"

class PlayerControl;

class SkinLook : public MonoBase {
 public:
  enum class Ball { Resting, Flying, Dead };

  bool trailTakesBallColour = false;

  void OnEnable() override;
  void LateUpdate() override;
  Ball Shown() const { return shown; }

 private:
  void Show(Ball state);
  bool Play(const char* state) const;  // false when the skin has no such state
  void TakeBallColour();

  engine::Ref<PlayerControl> player;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::TrailRenderer>> trails;
  engine::Ref<engine::ParticleSystem> catchBurst, popBurst;
  engine::Ref<engine::SpriteRenderer> ball;  // the skin's first sprite, which the ball's colour tints
  std::vector<std::pair<float, float>> trailAlphas;  // each trail's own start and end alpha
  engine::Color trailsTint{-1, -1, -1, -1};  // the ball colour the trails last took
  bool looked = false;
  Ball shown = Ball::Resting;
};
