#include "game/gameplay/FlightPredictor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Sweep.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"

namespace {

engine::WorldShape Ball(engine::Vec2 center, float radius) {
  engine::WorldShape s;
  s.kind = engine::WorldShape::Kind::Circle;
  s.center = center;
  s.radius = std::max(radius, 0.01f);
  return s;
}

ShotOutcome::Kind KindOf(ElementType type) {
  switch (type) {
    case ElementType::Cannon: return ShotOutcome::Kind::Caught;
    case ElementType::EndTrigger: return ShotOutcome::Kind::Finish;
    default: return ShotOutcome::Kind::Death;
  }
}

float RadiusFor(ShotOutcome::Kind kind, const ShotSetup& shot) {
  if (kind == ShotOutcome::Kind::Death) return shot.radius + shot.deathMargin;
  if (kind == ShotOutcome::Kind::Caught) return shot.radius - shot.catchMargin;
  return shot.radius;
}

}  // namespace

bool ShotOutcome::Progress(float y, std::span<const ElementBase* const> left) const {
  if (kind == Kind::Finish) return true;
  if (kind != Kind::Caught || !element) return false;
  if (std::find(left.begin(), left.end(), element) != left.end()) return false;
  return element->transform().position().y > y + 0.05f;
}

void FlightPredictor::Gather(const std::vector<engine::Ref<MapItem>>& segments, float topY) {
  volumes_.clear();
  poser_.Clear();
  topY_ = topY;
  for (const auto& item : segments) {
    if (!item) continue;
    poser_.Gather(item->gameObject());
    for (const auto& element : item->listElement) {
      if (!element || !element->gameObject().activeInHierarchy()) continue;
      if (element->elementType == ElementType::Gold || element->elementType == ElementType::Ice) continue;
      for (const auto& collider : element->listCollider)
        if (collider && collider->isActiveAndEnabled()) volumes_.push_back({collider.Get(), element.Get()});
    }
  }
}

ShotOutcome FlightPredictor::PredictAt(const ShotSetup& shot, float seconds) {
  const int frames = static_cast<int>(std::floor(seconds / shot.dt));
  return Predict(shot, {frames, seconds - static_cast<float>(frames) * shot.dt});
}

ShotOutcome FlightPredictor::Predict(const ShotSetup& shot, FireTime fire) {
  ShotOutcome outcome = PredictShot(shot, fire);
  // A self-firing cannon fires the ball on by itself after its delay: the shot ends
  // where that chain ends.
  for (int hop = 0; shot.followSelfFiring && hop < kMaxChain && outcome.kind == ShotOutcome::Kind::Caught; ++hop) {
    const auto* self = dynamic_cast<const Element_Cannon_Auto*>(outcome.element);
    if (!self || !self->Gun) break;
    // As the game's wait counts it: it ends on the first frame at or past the delay
    // (0.7 s at 12 frames a second is 9 frames, not 8).
    const int delay = static_cast<int>(std::ceil(self->delayLaunchTime / shot.dt - 1e-3f));
    ShotSetup next = shot;
    next.muzzle = self->Gun.Get();
    next.from = self;
    next.gunMovesFirst = false;  // it does not move
    const int before = outcome.frames + delay;
    outcome = PredictShot(next, {fire.frames + before, fire.extra});
    outcome.frames += before;
  }
  return outcome;
}

ShotOutcome FlightPredictor::PredictShot(const ShotSetup& shot, FireTime fire) {
  // The tap is read in the next frame's update, before or after the cannon's animator
  // has moved it. A gun turning 15 degrees in a frame (a 0.1 s step) aims the two poses
  // at different cannons: only the order the game runs in says which one it fires at.
  if (shot.gunMovesFirst) {
    const ShotOutcome outcome = Fly(shot, fire, *shot.gunMovesFirst);
    poser_.Restore();
    return outcome;
  }
  ShotOutcome early = Fly(shot, fire, false);
  ShotOutcome late = Fly(shot, fire, true);
  poser_.Restore();
  if (!early.Safe()) return early;
  if (!late.Safe()) return late;
  return early.frames >= late.frames ? early : late;
}

ShotOutcome FlightPredictor::Fly(const ShotSetup& shot, FireTime fire, bool gunLate) {
  const float dt = shot.dt;
  const auto at = [&](int frames) { return static_cast<float>(fire.frames + frames) * dt + fire.extra; };

  poser_.PoseAhead(at(gunLate ? 1 : 0));
  const engine::Vec2 start = shot.muzzle->position().xy();
  const engine::Vec2 step = shot.muzzle->up().xy() * (shot.speed * dt);

  poser_.PoseAhead(at(1));
  prev_.resize(volumes_.size());
  ShotOutcome best;
  float bestToi = 2;
  // The first cannon the ball comes within the margin of: unless it is the one that
  // catches, the flight may end there instead.
  const ElementBase* grazed = nullptr;
  int grazedFrame = 0;
  float grazedToi = 0;
  const auto unsure = [&](int frame) {
    return grazed && grazed != best.element && (grazedFrame < frame || grazedToi <= bestToi);
  };
  for (size_t i = 0; i < volumes_.size(); ++i) {
    prev_[i] = volumes_[i].collider->ComputeWorldShape();
    if (volumes_[i].element == shot.from) continue;
    const ShotOutcome::Kind kind = KindOf(volumes_[i].element->elementType);
    if (engine::physics::Overlaps(Ball(start, RadiusFor(kind, shot)), prev_[i]) && bestToi > 0) {
      bestToi = 0;
      best = {kind, volumes_[i].element, 0};
    }
    if (kind == ShotOutcome::Kind::Caught && !grazed &&
        engine::physics::Overlaps(Ball(start, shot.radius + shot.catchMargin), prev_[i]))
      grazed = volumes_[i].element;
  }
  if (bestToi == 0) return unsure(0) ? ShotOutcome{ShotOutcome::Kind::Unsure, grazed, 0} : best;

  // The game drops a ball that flies farther than its longest flight.
  const float seconds = shot.speed > 0 ? std::min(kMaxFlight, PlayerControl::kLostFlight / shot.speed) : kMaxFlight;
  const int maxFrames = static_cast<int>(seconds / dt);
  engine::Vec2 from = start;
  for (int k = 1; k <= maxFrames; ++k) {
    poser_.PoseAhead(at(k + 1));
    const engine::Vec2 to = start + step * static_cast<float>(k);
    for (size_t i = 0; i < volumes_.size(); ++i) {
      const engine::WorldShape cur = volumes_[i].collider->ComputeWorldShape();
      const engine::WorldShape was = prev_[i];
      prev_[i] = cur;
      if (volumes_[i].element == shot.from) continue;
      const ShotOutcome::Kind kind = KindOf(volumes_[i].element->elementType);
      const engine::Vec2 move = (to - from) - (cur.center - was.center);
      const auto toi = engine::physics::SweepShapes(Ball(from, RadiusFor(kind, shot)), move, was);
      // On a tie the deadly contact wins: the prediction stays on the careful side.
      if (toi && (*toi < bestToi || (*toi == bestToi && kind == ShotOutcome::Kind::Death))) {
        bestToi = *toi;
        best = {kind, volumes_[i].element, k};
      }
      if (kind == ShotOutcome::Kind::Caught && !grazed) {
        if (const auto near = engine::physics::SweepShapes(Ball(from, shot.radius + shot.catchMargin), move, was)) {
          grazed = volumes_[i].element;
          grazedFrame = k;
          grazedToi = *near;
        }
      }
    }
    if (bestToi <= 1) return unsure(k) ? ShotOutcome{ShotOutcome::Kind::Unsure, grazed, k} : best;
    from = to;
    if (to.y > topY_) break;
  }
  return {ShotOutcome::Kind::Lost, nullptr, maxFrames};
}
