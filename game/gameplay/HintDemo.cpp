#include "game/gameplay/HintDemo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/CourseViewport.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/NormalLevelData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/WindowSweep.h"
#include "game/services/PoolManager.h"

namespace {

constexpr float kStep = WindowSweep::kStep;

// The course's height at the top of the view, where a catch ends the show: a ghost
// flying on out of sight shows nothing.
float VisibleTop() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::numeric_limits<float>::max();
  return camera->ScreenToWorldPoint({0, CourseViewport::ViewTop()}).y;
}

}  // namespace

// A normal level with a new idea, not yet cleared (as its hint card), the ball resting
// at its start after its entrance.
bool HintDemo::Wanted() const {
  const PlayerControl& player = *player_;
  if (!player.IsStartGame() || !player.IsActroShowEnd() || player.IsMove() || player.CurrCannon() ||
      PlayerInfo::getInstance().IsDie())
    return false;
  const auto* level = dynamic_cast<const NormalLevelData*>(MapControl::Instance().GetCurrLevelData());
  return level && level->LevelData().ShowsHint();
}

void HintDemo::LateUpdate() {
  if (!player_) player_ = gameObject().GetComponent<PlayerControl>();
  if (!player_) return;
  const double now = engine::Time::time();
  if (!player_->IsStartGame()) {
    if (phase_ == Phase::Showing) End();
    phase_ = Phase::Waiting;  // the next run shows its hint again
    return;
  }
  if (phase_ == Phase::Waiting && Wanted()) Begin(now);
  if (phase_ != Phase::Showing) return;
  if (player_->IsMove() || PlayerInfo::getInstance().IsDie()) {
    End();
    EventManager::Call(EventNames::OnHintEnd);
    return;
  }
  if (!planned_) Plan(now);
  Play(now);
}

void HintDemo::Begin(double now) {
  phase_ = Phase::Showing;
  if (const engine::Collider* volume = player_->TriggerCollider()) radius_ = volume->ComputeWorldShape().radius;
  try {
    ghost_ = PoolManager::Spawn<engine::GameObject>(GhostTemplate, GameConfig::EffectPath, player_->transform().position());
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
  if (ghost_) {
    if (const LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
      if (const ColorGroupDataItem* group = level->ColorGroup())
        if (auto* sprite = ghost_->GetComponentInChildren<engine::SpriteRenderer>(true)) {
          engine::Color c = GameTool::HexToColor(group->DataTemp().ActorColor());
          c.a = sprite->color().a;  // the template's see-through
          sprite->SetColor(c);
        }
    ghost_->SetActive(false);
  }
  StartPlan(now);
}

void HintDemo::End() {
  phase_ = Phase::Over;
  if (ghost_) PoolManager::Despawn(*ghost_);
  ghost_ = nullptr;
  legs_.clear();
}

void HintDemo::StartPlan(double now) {
  legs_.clear();
  planned_ = false;
  taps_ = 0;
  leg_ = 0;
  flying_ = false;
  from_ = nullptr;
  searchFrom_ = probe_ = now + kFirstWait;
  windowFirst_.reset();
  visibleTop_ = VisibleTop();
  segments_.clear();
  if (const LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) {
    for (const auto& item : level->ListMap())
      if (item) segments_.push_back(item);
    predictor_.Gather(segments_, level->MapMaxPosY() + MapControl::Instance().MapLength);
    const int cap = static_cast<int>(kMaxCycle / kStep);
    const int frames = predictor_.CycleFrames(kStep, cap);
    cycle_ = frames < cap ? frames * static_cast<double>(kStep) : 0;
  } else {
    planned_ = true;
  }
}

ShotSetup HintDemo::ShotFrom(const Element_Cannon_Base* cannon) const {
  ShotSetup shot;
  shot.muzzle = cannon && cannon->Gun ? cannon->Gun.Get() : &player_->transform();
  shot.from = cannon;
  shot.speed = player_->moveSpeed;
  shot.radius = radius_;
  shot.dt = kStep;
  return shot;
}

// The shot of a tap read at `readAt`: predictions count from the next frame's start.
ShotOutcome HintDemo::PredictTap(const ShotSetup& shot, double readAt, double now) {
  return predictor_.PredictAt(shot, static_cast<float>(std::max(0.0, readAt - now - kStep)));
}

// Looks for the next tap's window a few predictions at a time; the tap goes in the
// middle of the first window found (of its first kWidestWindow seconds).
void HintDemo::Plan(double now) {
  predictor_.Refresh();
  int budget = kFlightPerFrame;
  while (!planned_ && budget > 0) {
    if (!from_ && legs_.empty()) {  // the start's shot goes straight up: no window to find
      PlanLegs(searchFrom_, now, budget);
      continue;
    }
    const ShotSetup shot = ShotFrom(from_.Get());
    const ShotOutcome outcome = PredictTap(shot, probe_, now);
    budget -= outcome.frames + 1;
    const bool good = outcome.Progress(shot.muzzle->position().y);
    const double stride = kStep;
    if (!windowFirst_) {
      if (good) windowFirst_ = probe_;
      else if (probe_ - searchFrom_ > kLongestWait) planned_ = true;
      probe_ += stride;
      continue;
    }
    if (good && probe_ - *windowFirst_ < kWidestWindow) {
      probe_ += stride;
      continue;
    }
    PlanLegs((*windowFirst_ + probe_ - stride) / 2, now, budget);
  }
}

// The flights of the tap at `fireAt`, one a leg through any self-firing cannons, and
// the search for the tap after them.
void HintDemo::PlanLegs(double fireAt, double now, int& budget) {
  const Element_Cannon_Base* from = from_.Get();
  // A search slower than the game's time found a window already gone: what moves
  // repeats, so the same moment comes again a few cycles on.
  const double soonest = now + 2 * kStep;
  if (fireAt < soonest && cycle_ > 0) fireAt += std::ceil((soonest - fireAt) / cycle_) * cycle_;
  for (int hop = 0; hop <= FlightPredictor::kMaxChain; ++hop) {
    ShotSetup shot = ShotFrom(from);
    shot.followSelfFiring = false;
    const ShotOutcome outcome = PredictTap(shot, fireAt, now);
    budget -= outcome.frames + 1;
    const double caughtAt = fireAt + static_cast<double>(outcome.frames) * kStep;
    const auto* to = outcome.kind == ShotOutcome::Kind::Caught ? dynamic_cast<const Element_Cannon_Base*>(outcome.element)
                                                               : nullptr;
    if (!to && outcome.kind != ShotOutcome::Kind::Finish) {
      planned_ = true;  // no catch after all (a graze): show what was found
      return;
    }
    legs_.push_back({from, fireAt, caughtAt, to});
    if (!to) {
      planned_ = true;
      return;
    }
    from = to;
    const auto* self = dynamic_cast<const Element_Cannon_Auto*>(to);
    if (!self) break;
    fireAt = caughtAt + std::round(self->delayLaunchTime / kStep) * kStep;
  }
  from_ = from;
  ++taps_;
  if (taps_ >= kMaxTaps || from->transform().position().y > visibleTop_) {
    planned_ = true;
    return;
  }
  searchFrom_ = probe_ = std::max(legs_.back().caughtAt + kRest, now + 2 * kStep);
  windowFirst_.reset();
}

engine::Vec3 HintDemo::RestPosition(const Element_Cannon_Base* cannon) const {
  if (cannon && cannon->Gun) return cannon->Gun->position();
  return player_->transform().position();
}

// When the ghost starts over: a moment after its last catch.
double HintDemo::EndOfShow() const {
  return legs_.empty() ? searchFrom_ + kLongestWait : legs_.back().caughtAt + kEndWait;
}

// Moves the ghost along the plan as the game's time reaches each leg; once the plan is
// shown it waits a moment in its last cannon and starts over.
void HintDemo::Play(double now) {
  if (!ghost_) return;
  while (leg_ < legs_.size() && now >= legs_[leg_].caughtAt) {
    ++leg_;
    flying_ = false;
  }
  if (planned_ && leg_ >= legs_.size() && now >= EndOfShow()) StartPlan(now);
  engine::Vec3 at = RestPosition(nullptr);
  bool shown = false;  // at the start it would sit on the ball itself
  if (leg_ < legs_.size()) {
    const Leg& leg = legs_[leg_];
    // A tap read at fireAt fires along the gun as the frame before left it: the ghost
    // leaves on the frame nearest that pose.
    if (now < leg.fireAt - 1.5 * kStep) {
      at = RestPosition(leg.from.Get());
      shown = leg_ > 0;
    } else {
      if (!flying_) {
        const engine::Transform& muzzle = *ShotFrom(leg.from.Get()).muzzle;
        flying_ = true;
        launchedAt_ = now;
        launchPos_ = muzzle.position();
        launchDir_ = muzzle.up();
      }
      at = launchPos_ + launchDir_ * static_cast<float>(player_->moveSpeed * (now - launchedAt_));
      shown = leg_ > 0 || now > launchedAt_;
    }
  } else if (!legs_.empty()) {
    at = RestPosition(legs_.back().to.Get());
    shown = static_cast<bool>(legs_.back().to);  // past the finish line it is gone
  }
  ghost_->transform().SetPosition(at);
  ghost_->SetActive(shown);
}
