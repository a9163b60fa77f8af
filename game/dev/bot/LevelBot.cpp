#include "game/dev/bot/LevelBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/NextShot.h"
#include "game/gameplay/NormalLevelData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"

namespace {

std::string SegmentOf(const engine::GameObject& object) {
  const MapItem* item = object.GetComponentInParent<MapItem>();
  return item ? item->gameObject().name() : std::string("?");
}

std::string WindowText(const LevelBot::Tap& tap) {
  if (tap.open) return "open";
  std::string s = fmt::format("window {:.0f} ms", tap.windowMs);
  if (tap.windows.empty()) return s;
  s += fmt::format(" of {} in {} frames:", tap.windows.size(), tap.cycleFrames);
  for (const TapWindow& w : tap.windows) s += fmt::format(" {}..{}", w.first, w.last);
  s += fmt::format(", waited {:.0f} ms", tap.waitMs);
  return s;
}

// A level left unfinished (not an endless run, which has no finish).
bool LevelUnfinished() {
  const NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
  return level && !level->IsComplete();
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
  bot.app_ = &app;
  app.onQuit = [previous = std::move(app.onQuit), self = engine::Ref<LevelBot>(&bot)] {
    if (previous) previous();
    if (!self) return;
    std::printf("%s\n", self->Summary().c_str());
    // The last taps of a level the bot did not finish: where it went round or got lost.
    if (!LevelUnfinished()) return;
    const std::vector<Tap>& taps = self->taps_;
    const float dt = engine::Time::deltaTime();
    for (size_t i = taps.size() - std::min(taps.size(), kTapsShownUnfinished); i < taps.size(); ++i)
      std::printf("bot: tap %zu at %.2f s: %s\n", i + 1, static_cast<double>(taps[i].atSeconds),
                  TapText(taps[i], dt).c_str());
  };
  return bot;
}

std::string LevelBot::TapText(const Tap& tap, float dt) {
  return fmt::format("{} {} > {}: flight {:.0f} ms, {}", tap.segment, tap.cannon.empty() ? "start" : tap.cannon,
                     tap.target, static_cast<float>(tap.flightFrames) * dt * 1000.0f, WindowText(tap));
}

std::string LevelBot::Summary() const {
  std::string s = fmt::format("bot: {} taps, narrowest window {:.0f} ms", taps_.size(), NarrowestWindowMs());
  if (errorMs_ > 0) s += fmt::format(", playing with a {:.0f} ms error", errorMs_);
  if (mispredicted_) s += fmt::format(", {} shots caught elsewhere than foreseen", mispredicted_);
  if (stuck_) s += ", gave up: " + problem_;
  return s;
}

void LevelBot::SetError(float ms, uint64_t seed) {
  errorMs_ = std::max(ms, 0.0f);
  error_ = TapError(seed);
}

void LevelBot::SetMode(Mode mode) {
  mode_ = mode;
  stuck_ = false;
  problem_.clear();
  waiting_ = tapPending_ = planned_ = false;
  expected_ = nullptr;
  left_.clear();
  leftIn_ = nullptr;
}

void LevelBot::LateUpdate() {
  clock_ += engine::Time::deltaTime();
  if (!app_ || !app_->logsFrames()) {
    Decide();
    return;
  }
  // The bot's foresight is not the game's work: a frame log leaves it out.
  const double wall = app_->platform().Now(), cpu = engine::Application::ThreadCpuSeconds();
  Decide();
  app_->ExcludeFromFrame(app_->platform().Now() - wall, engine::Application::ThreadCpuSeconds() - cpu);
}

void LevelBot::Decide() {
  if (stuck_ || mode_ == Mode::Off) return;
  // Looked up without PlayerControl::Instance(), which would make a ball in a scene
  // that has none; a few frames' delay in finding it costs nothing.
  if (!player_ && engine::Time::frameCount() % 30 == 0)
    player_ = engine::Engine::Current().FindObjectOfType<PlayerControl>();
  if (!player_) return;
  PlayerControl& player = *player_;
  if (!player.IsStartGame() || !player.IsActroShowEnd() || PlayerInfo::getInstance().IsDie()) {
    waiting_ = tapPending_ = planned_ = false;
    expected_ = nullptr;
    left_.clear();
    leftIn_ = nullptr;
    return;
  }
  if (tapPending_) {  // the tap is read in this frame's update; look again next frame
    tapPending_ = false;
    return;
  }
  if (player.IsMove()) {
    waiting_ = planned_ = false;
    return;
  }
  const Element_Cannon_Base* cannon = RidingIn(player);
  if (cannon && cannon->cannonType == CannonType::FixedAuto) return;  // it fires by itself
  if (expected_ && cannon) {  // where the last tap's shot (and any chain) ends: foreseen?
    if (cannon != expected_) ++mispredicted_;
    expected_ = nullptr;
  }
  if (!waiting_ || waitingIn_ != cannon) {
    waiting_ = true;
    planned_ = false;
    waitingIn_ = cannon;
    waited_ = 0;
  }
  if (waited_ > kStuckAfter) {
    stuck_ = true;
    problem_ = "no safe shot from " + Where();
    return;
  }
  if (mode_ == Mode::Miss)
    Miss();
  else
    Play();
  waited_ += engine::Time::deltaTime();
}

bool LevelBot::SetUpShot(ShotSetup& shot, Element_Cannon_Base*& cannon) {
  NextShot next;
  if (!next.SetUp(*player_, predictor_, ahead_, engine::Time::deltaTime())) return false;
  shot = next.shot;
  cannon = next.cannon;
  return true;
}

void LevelBot::Play() {
  ShotSetup shot;
  Element_Cannon_Base* cannon = nullptr;
  if (!SetUpShot(shot, cannon)) return;
  const float y = shot.muzzle->position().y;
  const size_t segments = MapControl::Instance().GetCurrLevelData()->ListMap().size();
  const float dt = shot.dt;
  const float sinceScan = waited_ - plannedAt_;
  const bool windowGone =
      planned_ && (window_ < 0 ? !scan_.open && sinceScan > static_cast<float>(scan_.cycleFrames) * dt
                               : sinceScan > static_cast<float>(tapFrame_ + kTapInset) * dt + dt / 2);
  if (!planned_ || segments != plannedSegments_ || windowGone) Plan(shot, y);
  if (!scan_.open && window_ < 0) return;  // nothing yet: sweep again once the cycle is over
  if (waited_ - plannedAt_ < static_cast<float>(tapFrame_) * dt - dt / 2) return;
  const ShotOutcome outcome = predictor_.Predict(FlightPredictor::Exact(shot), 0);
  // A player's tap goes off where it lands, good or bad.
  if (errorMs_ <= 0 && !outcome.Progress(y, left_)) {  // the course changed under the plan: sweep again next frame
    planned_ = false;
    return;
  }
  const int frames = window_ < 0 ? 0 : scan_.windows[static_cast<size_t>(window_)].Frames();
  Fire(outcome, cannon, frames, scan_.open);
}

void LevelBot::Plan(const ShotSetup& shot, float y) {
  planned_ = true;
  plannedAt_ = waited_;
  plannedSegments_ = MapControl::Instance().GetCurrLevelData()->ListMap().size();
  // The windows are what the game allows; the tap itself goes where the careful
  // prediction (with margins) holds too, when any frame of the window has it.
  const int cap = std::max(1, static_cast<int>(kMaxCycle / shot.dt));
  scan_ = ScanWindows(predictor_, FlightPredictor::Exact(shot), y, predictor_.CycleFrames(shot.dt, cap), left_);
  window_ = -1;
  tapFrame_ = 0;
  const TapWindow* best = scan_.Best(kEqualSlack, kTapInset);
  if (!best) return;
  window_ = static_cast<int>(best - scan_.windows.data());
  if (errorMs_ > 0) {
    tapFrame_ = ErringTapFrame(*best, shot.dt);
    return;
  }
  tapFrame_ = scan_.TapFrame(*best, kTapInset);
  const int n = scan_.cycleFrames, inset = std::min(kTapInset, (best->Frames() - 1) / 2);
  const auto inside = [&](int f) {
    const int k = f % n;
    return (k >= best->first && k <= best->last) || k + n <= best->last;
  };
  for (int f = tapFrame_; inside(f + inset); ++f)
    if (predictor_.Predict(shot, f).Progress(y, left_)) {
      tapFrame_ = f;
      return;
    }
}

// The middle of the window, far enough ahead for an early miss to happen too (the same
// window a cycle later when it is too close), plus the player's error.
int LevelBot::ErringTapFrame(const TapWindow& window, float dt) {
  const double sigma = static_cast<double>(errorMs_) / 1000.0 / static_cast<double>(dt);  // in frames
  const double n = scan_.cycleFrames;
  double aim = 0.5 * (window.first + window.last) - n;
  while (aim < kErrorLead * sigma) aim += n;
  return std::max(0, static_cast<int>(std::lround(aim + error_.Next() * sigma)));
}

void LevelBot::Miss() {
  ShotSetup shot;
  Element_Cannon_Base* cannon = nullptr;
  if (!SetUpShot(shot, cannon)) return;
  const float y = shot.muzzle->position().y;
  const ShotOutcome outcome = predictor_.Predict(shot, 0);
  if (!MissNow(outcome, cannon != nullptr, y)) return;
  Fire(outcome, cannon, 0, false);  // a miss measures no window
}

void LevelBot::Fire(const ShotOutcome& outcome, Element_Cannon_Base* cannon, int windowFrames, bool open) {
  const float dt = engine::Time::deltaTime();
  Tap tap;
  tap.target = outcome.element ? SegmentOf(outcome.element->gameObject()) + " " + outcome.element->gameObject().name() : "";
  tap.segment = cannon ? SegmentOf(cannon->gameObject()) : Where();
  tap.cannon = cannon ? cannon->gameObject().name() : "";
  tap.flightFrames = outcome.frames;
  tap.open = open;
  tap.windowFrames = windowFrames;
  tap.windowMs = static_cast<float>(windowFrames) * dt * 1000.0f;
  tap.atSeconds = clock_;
  if (planned_) {
    tap.cycleFrames = scan_.cycleFrames;
    tap.windows = scan_.windows;
    tap.waitMs = (waited_ - plannedAt_) * 1000.0f;
  }
  taps_.push_back(std::move(tap));
  if (cannon) {
    const MapItem* segment = cannon->gameObject().GetComponentInParent<MapItem>();
    if (segment != leftIn_) left_.clear();
    leftIn_ = segment;
    left_.push_back(cannon);
  }
  if (taps_.size() >= stopAfter_) mode_ = Mode::Off;
  engine::Input::InjectTap();
  tapPending_ = true;
  waiting_ = planned_ = false;
  expected_ = outcome.kind == ShotOutcome::Kind::Caught ? outcome.element : nullptr;
}

bool LevelBot::MissNow(const ShotOutcome& outcome, bool inCannon, float y) const {
  if (inCannon && outcome.kind == ShotOutcome::Kind::Death) return true;
  // At the start every shot is caught; from a cannon that never aims at a wall, go on.
  return (!inCannon || waited_ > kMissPatience) && outcome.Progress(y, left_);
}
