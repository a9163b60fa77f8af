/*
 * Moves the camera after the ball and runs the end flash as a task beside it. Start fixes the
 * offset to the target that LateUpdate then keeps by smoothing each axis on its own, with
 * velocities carried from frame to frame. A shake suspends the following until its time runs out.
 * ShowTween holds a callback that EndFlash fires after the last leg, unless StopFlash drops it
 * first.
 */
#include "game/gameplay/FixedFollowCamera.h"

#include "engine/math/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/GameTool.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"

namespace {
engine::Ref<FixedFollowCamera> gInstance;
}

FixedFollowCamera* FixedFollowCamera::instance() { return gInstance.Get(); }

void FixedFollowCamera::Awake() { gInstance = this; }

void FixedFollowCamera::OnDestroy() {
  // Another camera may have registered since; its entry must survive this one's end.
  if (gInstance.Get() == this) gInstance = nullptr;
}

void FixedFollowCamera::Start() {
  startPosition = transform().position();
  offset = target ? startPosition - target->position() : engine::Vec3{};
}

void FixedFollowCamera::LateUpdate() {
  if (!isStartGame) return;
  const float dt = engine::Time::deltaTime();
  // Each kick starts from where the last one left the camera, so the shake wanders; the smoothing
  // below brings it back afterwards. With decreaseFactor 1, a shake of 0.5 lasts half a second.
  if (shake > 0) {
    transform().SetLocalPosition(transform().position() + engine::Random::InsideUnitSphere() * shakeAmount);
    shake -= dt * decreaseFactor;
    return;
  }
  shake = 0;
  if (!target) return;
  oldPosition = transform().position();
  targetPos = target->position();
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData(); level && !level->ListMap().empty()) {
    if (MapItem* top = level->ListMap().back().Get()) {
      const float cap = top->transform().position().y + maxYPosOff;
      if (targetPos.y > cap) targetPos.y = cap;
    }
  }
  // Applied after the cap, so the floor wins where the two conflict.
  if (targetPos.y < minYPosOff) targetPos.y = minYPosOff;
  const engine::Vec3 aim = targetPos + offset;
  // A frozen x or z is pinned to 0, while a frozen y keeps its present height.
  const float x = freazeX ? 0 : engine::SmoothDamp(oldPosition.x, aim.x, xVelocity, smoothTime, dt);
  const float y = freazeY ? oldPosition.y : engine::SmoothDamp(oldPosition.y, aim.y, yVelocity, smoothTime, dt);
  const float z = freazeZ ? 0 : engine::SmoothDamp(oldPosition.z, aim.z, zVelocity, smoothTime, dt);
  transform().SetPosition({x, y, z});
}

void FixedFollowCamera::ResetPosition() { transform().SetPosition(startPosition); }

void FixedFollowCamera::SetBackground(const ColorGroupDataItem* group) {
  if (!group) return;
  if (auto* camera = gameObject().GetComponent<engine::Camera>())
    camera->SetBackgroundColor(GameTool::HexToColor(group->DataTemp().BgColor()));
}

void FixedFollowCamera::ShowTween(std::function<void()> done) {
  callback = std::move(done);
  if (bg) {
    bg->SetColor(engine::Color::Black());
    bg->gameObject().SetActive(true);
  }
  flash = engine::Tasks().Start(YieldPlay(this), this);
}

void FixedFollowCamera::StopFlash() {
  callback = nullptr;
  if (flash) engine::Tasks().Stop(flash);
  flash = {};
  if (tweenColor) tweenColor->ResetToBeginning();
  if (bg) bg->gameObject().SetActive(false);
}

float FixedFollowCamera::Wait() const { return tweenColor ? tweenColor->delay + tweenColor->duration : 0; }

// Three legs of Wait() each: a delay of 0.1 and a duration of 0.4 put EndFlash 1.5 s after the
// start. The camera can be destroyed during a wait, hence the check of self after each.
engine::Task FixedFollowCamera::YieldPlay(engine::Ref<FixedFollowCamera> self) {
  if (!self) co_return;
  if (self->tweenColor) {
    self->tweenColor->ResetToBeginning();
    self->tweenColor->PlayForward();
  }
  co_await engine::WaitForSeconds{self->Wait()};
  if (!self) co_return;
  if (self->tweenColor) self->tweenColor->PlayReverse();
  co_await engine::WaitForSeconds{self->Wait()};
  if (!self) co_return;
  if (self->tweenColor) self->tweenColor->PlayForward();
  co_await engine::WaitForSeconds{self->Wait()};
  if (!self) co_return;
  self->EndFlash();
}

void FixedFollowCamera::EndFlash() {
  if (tweenColor) tweenColor->PlayReverse();
  if (bg) bg->gameObject().SetActive(false);
  if (callback) {
    // Emptied before the call, so the callback can start another flash without its new callback
    // being wiped.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    done();
  }
}
