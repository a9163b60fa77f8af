#include "game/dev/bot/LevelBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"

namespace {

// The cannon the ball rides in. A run that ended with the ball in a cannon leaves that
// cannon recorded into the next run, where the ball waits at its start instead.
Element_Cannon_Base* RidingIn(const PlayerControl& player) {
  Element_Cannon_Base* cannon = player.CurrCannon();
  if (!cannon || !cannon->Gun || player.gameObject().parent() != &cannon->Gun->gameObject()) return nullptr;
  return cannon;
}

std::string SegmentOf(const engine::GameObject& object) {
  const MapItem* item = object.GetComponentInParent<MapItem>();
  return item ? item->gameObject().name() : std::string("?");
}

}  // namespace

float LevelBot::NarrowestWindowMs() const {
  float narrowest = 0;
  for (const Tap& t : taps_)
    if (t.windowFrames > 0 && (narrowest == 0 || t.windowMs < narrowest)) narrowest = t.windowMs;
  return narrowest;
}

std::string LevelBot::Where() {
  const PlayerControl& player = PlayerControl::Instance();
  if (const Element_Cannon_Base* cannon = RidingIn(player))
    return SegmentOf(cannon->gameObject()) + " " + cannon->gameObject().name();
  const float y = player.transform().position().y;
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  const float pitch = MapControl::Instance().MapLength;
  if (level)
    for (const auto& item : level->ListMap()) {
      const float base = item ? item->transform().position().y : 0;
      if (item && y >= base && y < base + pitch) return item->gameObject().name() + " (in flight)";
    }
  return "above the course";
}

LevelBot& LevelBot::Attach(engine::Application& app) {
  engine::GameObject& object = engine::CreateGameObject("LevelBot");
  engine::DontDestroyOnLoad(object);
  LevelBot& bot = object.AddComponent<LevelBot>();
  app.onQuit = [previous = std::move(app.onQuit), self = engine::Ref<LevelBot>(&bot)] {
    if (previous) previous();
    if (self) std::printf("%s\n", self->Summary().c_str());
  };
  return bot;
}

std::string LevelBot::Summary() const {
  std::string s = fmt::format("bot: {} taps, narrowest window {:.0f} ms", taps_.size(), NarrowestWindowMs());
  if (mispredicted_) s += fmt::format(", {} shots caught elsewhere than foreseen", mispredicted_);
  if (stuck_) s += ", gave up: " + problem_;
  return s;
}

void LevelBot::SetMode(Mode mode) {
  mode_ = mode;
  stuck_ = false;
  problem_.clear();
  waiting_ = tapPending_ = false;
  expected_ = nullptr;
}

void LevelBot::LateUpdate() {
  if (stuck_ || mode_ == Mode::Off) return;
  // Looked up without PlayerControl::Instance(), which would make a ball in a scene
  // that has none; a few frames' delay in finding it costs nothing.
  if (!player_ && engine::Time::frameCount() % 30 == 0)
    player_ = engine::Engine::Current().FindObjectOfType<PlayerControl>();
  if (!player_) return;
  PlayerControl& player = *player_;
  if (!player.IsStartGame() || !player.IsActroShowEnd() || PlayerInfo::getInstance().IsDie()) {
    waiting_ = tapPending_ = false;
    expected_ = nullptr;
    return;
  }
  if (tapPending_) {  // the tap is read in this frame's update; look again next frame
    tapPending_ = false;
    return;
  }
  if (player.IsMove()) {
    waiting_ = false;
    return;
  }
  const Element_Cannon_Base* cannon = RidingIn(player);
  if (expected_ && cannon) {  // the first catch since the last tap: was it foreseen?
    if (cannon != expected_) ++mispredicted_;
    expected_ = nullptr;
  }
  if (cannon && cannon->cannonType == CannonType::FixedAuto) return;  // it fires by itself
  if (!waiting_ || waitingIn_ != cannon) {
    waiting_ = true;
    waitingIn_ = cannon;
    waited_ = 0;
    widestSeen_ = 0;
  }
  waited_ += engine::Time::deltaTime();
  if (waited_ > kStuckAfter) {
    stuck_ = true;
    problem_ = "no safe shot from " + Where();
    return;
  }
  Decide();
}

void LevelBot::Decide() {
  PlayerControl& player = *player_;
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  const engine::Collider* volume = player.TriggerCollider();
  Element_Cannon_Base* cannon = RidingIn(player);
  const float dt = engine::Time::deltaTime();
  if (!level || !volume || dt <= 0) return;

  predictor_.Gather(level->ListMap(), level->MapMaxPosY() + MapControl::Instance().MapLength);
  ShotSetup shot;
  shot.muzzle = cannon ? cannon->Gun.Get() : &player.transform();
  shot.from = player.CurrCannon();  // what the tap makes the last cannon, even a stale one
  shot.speed = player.moveSpeed;
  shot.radius = volume->ComputeWorldShape().radius;
  shot.dt = dt;
  const float y = shot.muzzle->position().y;
  const ShotOutcome outcome = predictor_.Predict(shot, 0);
  if (mode_ == Mode::Miss) {
    if (!MissNow(outcome, cannon != nullptr, y)) return;
  } else if (!outcome.Progress(y)) {
    return;
  }

  int window = 0;  // a deadly shot has none
  if (outcome.Safe()) {
    window = 1;
    while (window < kWindowScanFrames && predictor_.Predict(shot, window).Progress(y)) ++window;
    widestSeen_ = std::max(widestSeen_, window);
    if (mode_ == Mode::Play && window < kComfortFrames) {
      if (waited_ < kComfortWait) return;
      if (window < widestSeen_ && waited_ < 2 * kComfortWait) return;
    }
  }
  Tap tap;
  tap.target = outcome.element ? SegmentOf(outcome.element->gameObject()) + " " + outcome.element->gameObject().name() : "";
  tap.segment = cannon ? SegmentOf(cannon->gameObject()) : Where();
  tap.cannon = cannon ? cannon->gameObject().name() : "";
  tap.flightFrames = outcome.frames;
  tap.windowFrames = window;
  tap.windowMs = static_cast<float>(tap.windowFrames) * dt * 1000.0f;
  taps_.push_back(std::move(tap));
  engine::Input::InjectTap();
  tapPending_ = true;
  waiting_ = false;
  expected_ = outcome.kind == ShotOutcome::Kind::Caught ? outcome.element : nullptr;
}

bool LevelBot::MissNow(const ShotOutcome& outcome, bool inCannon, float y) const {
  if (inCannon && outcome.kind == ShotOutcome::Kind::Death) return true;
  // At the start every shot is caught; from a cannon that never aims at a wall, go on.
  return (!inCannon || waited_ > kMissPatience) && outcome.Progress(y);
}
