#include "game/gameplay/WindowSweep.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/RunTally.h"

void WindowSweep::Begin(const ShotSetup& shot, float y, int cycleFrames, double now) {
  shot_ = FlightPredictor::Exact(shot);  // what the game will do, not what is safe
  shot_.dt = kStep;
  y_ = y;
  cycle_ = std::max(cycleFrames, 1);
  begun_ = now;
  next_ = 0;
  back_ = 0;
  backDone_ = false;
  unknown_ = cycle_;
  known_.assign(static_cast<size_t>(cycle_), -1);
}

int WindowSweep::FrameOf(double readAt) const {
  return static_cast<int>(std::lround((readAt - begun_) / kStep)) - 1;
}

std::optional<bool> WindowSweep::Succeeds(FlightPredictor& predictor, int frame, double now, int& budget) {
  const int k = ((frame % cycle_) + cycle_) % cycle_;
  int8_t& known = known_[static_cast<size_t>(k)];
  if (known < 0) {
    if (budget <= 0) return std::nullopt;
    // The soonest coming of frame k whose gun pose (a step before the read) is still ahead.
    const double cycleTime = static_cast<double>(cycle_) * kStep;
    double readAt = begun_ + static_cast<double>(k + 1) * kStep;
    if (readAt < now + kStep) readAt += std::ceil((now + kStep - readAt) / cycleTime) * cycleTime;
    const auto fireTime = static_cast<float>(readAt - now - kStep);
    const ShotOutcome outcome = predictor.PredictAt(shot_, fireTime);
    known = outcome.Progress(y_) ? 1 : 0;
    budget -= outcome.frames + 1;
    --unknown_;
  }
  return known > 0;
}

bool WindowSweep::Advance(FlightPredictor& predictor, double now, int budget) {
  if (!active() || unknown_ == 0) return false;
  predictor.Refresh();
  // First back from the sweep's start to the frame that fails: a tap soon after the ball
  // arrived falls in a window that opened before.
  while (!backDone_ && back_ < cycle_) {
    const std::optional<bool> on = Succeeds(predictor, -1 - back_, now, budget);
    if (!on) return true;
    ++back_;
    if (!*on) backDone_ = true;
  }
  // Then on from the frame about to come, round the cycle.
  next_ = std::max(next_, FrameOf(now) + 1);
  for (int n = 0; n < cycle_ && unknown_ > 0; ++n, ++next_) {
    if (known_[static_cast<size_t>(next_ % cycle_)] >= 0) continue;
    if (!Succeeds(predictor, next_, now, budget)) break;
  }
  return unknown_ > 0;
}

TapPlace WindowSweep::Place(FlightPredictor& predictor, double readAt, double now) {
  TapPlace place;
  if (!active()) return place;
  predictor.Refresh();
  int budget = kPlaceFlight;
  const int at = FrameOf(readAt);
  const std::optional<bool> hit = Succeeds(predictor, at, now, budget);
  if (!hit) return place;
  if (!*hit) {
    place.kind = TapPlace::Kind::Outside;
    return place;
  }
  // Out from the tap to the window's ends; a run round the whole cycle, or as wide as
  // kOpenFrames, is open.
  const int open = std::min(cycle_, kOpenFrames);
  int before = 0, after = 0;
  for (int side = -1; side <= 1; side += 2) {
    int& n = side < 0 ? before : after;
    while (before + after + 1 < open) {
      const std::optional<bool> on = Succeeds(predictor, at + side * (n + 1), now, budget);
      if (!on) return place;
      if (!*on) break;
      ++n;
    }
  }
  if (before + after + 1 >= open) {
    place.kind = TapPlace::Kind::Open;
    return place;
  }
  place.kind = TapPlace::Kind::Inside;
  place.frames = before + after + 1;
  place.index = before;
  return place;
}

TapVerdict Judge(const TapPlace& place) {
  switch (place.kind) {
    case TapPlace::Kind::Unknown: return TapVerdict::None;
    case TapPlace::Kind::Open: return TapVerdict::Open;
    case TapPlace::Kind::Outside: return TapVerdict::Miss;
    case TapPlace::Kind::Inside: break;
  }
  // A frame stands for the moment at its middle.
  const double offset = std::abs(place.index + 0.5 - place.frames / 2.0);
  return offset <= std::max(place.frames / 6.0, 0.5) ? TapVerdict::Perfect : TapVerdict::Good;
}
