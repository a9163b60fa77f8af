#pragma once
// The game camera: follows the ball upward with critically damped smoothing, capped
// just above the highest loaded segment and floored near the course's foot; shakes on
// death; plays the end flash of a completed level.
#include <functional>

#include "engine/anim/Tweener.h"
#include "engine/math/Vec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Task.h"
#include "game/core/MonoBase.h"

class ColorGroupDataItem;

class FixedFollowCamera : public MonoBase {
 public:
  static FixedFollowCamera* instance();

  engine::Ref<engine::SpriteRenderer> bg;  // the end flash's full-screen cover
  engine::Ref<engine::TweenColor> tweenColor;
  engine::Ref<engine::Transform> target;
  bool freazeX = false, freazeY = false, freazeZ = false;
  float smoothTime = 0.3f;  // seconds
  float xVelocity = 0, yVelocity = 0, zVelocity = 0;
  engine::Vec3 offset, startPosition, oldPosition, targetPos;
  float minYPosOff = -0.02f;
  float maxYPosOff = 0.284787f;  // above the highest loaded segment's base
  bool isStartGame = false;
  float shake = 0;  // seconds left
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void ResetPosition();
  // The course's background for this run: the group's BgColor, also what shows beside
  // the course on screens wider than it.
  void SetBackground(const ColorGroupDataItem* group);
  void DoShake(float time) { shake = time; }
  void ShowTween(std::function<void()> callback);
  bool HasPendingCallback() const { return static_cast<bool>(callback); }
  // Stops a flash under way, without its callback (the run it ends was left).
  void StopFlash();

 private:
  static engine::Task YieldPlay(engine::Ref<FixedFollowCamera> self);
  float Wait() const;
  void EndFlash();

  std::function<void()> callback;
  engine::TaskHandle flash;
};
