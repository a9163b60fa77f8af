#pragma once
// The windows of the shot the ball's next tap fires, learnt a few predictions a frame
// while the ball waits, so that a tap can be placed in its window when it comes. Frame k
// is the tap read k + 1 steps of kStep after the sweep began; what moves repeats every
// cycle, so frame k and frame k + cycle fire the same shot, and a frame is predicted at
// its soonest coming.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/gameplay/FlightPredictor.h"
#include "game/gameplay/RunTally.h"

// Where a tap fell: outside every window, or inside one of `frames` frames as its
// `index`-th (0-based); open when every frame of the cycle succeeds, or so many that no
// timing is asked for.
struct TapPlace {
  enum class Kind { Unknown, Open, Outside, Inside };
  Kind kind = Kind::Unknown;
  int frames = 0;
  int index = 0;
};

class WindowSweep {
 public:
  static constexpr float kStep = 1.0f / 60;  // seconds between the frames swept

  // Starts over from the world as this frame leaves it (call in a late update): the
  // shot fired from height `y`, `cycleFrames` frames of kStep to a cycle.
  void Begin(const ShotSetup& shot, float y, int cycleFrames, double now);
  void Clear() { cycle_ = 0; }
  bool active() const { return cycle_ > 0; }
  bool done() const { return active() && unknown_ == 0; }

  // Predicts frames not yet known, the soonest first, until the flights predicted add up
  // to `budget` frames of flight (a prediction's cost); false once the whole cycle is
  // known. The predictor is refreshed first (it was gathered in an earlier frame), as
  // in Place. Budgets count work, not time, so a replay judges its taps alike.
  bool Advance(FlightPredictor& predictor, double now, int budget);
  // Where the tap read at time `readAt` fell, predicting the frames around it that are
  // not yet known (Unknown when that would take more than kPlaceFlight frames of
  // flight); `now` is this late update's time.
  TapPlace Place(FlightPredictor& predictor, double readAt, double now);
  static constexpr int kPlaceFlight = 6000;
  // A window this wide (2 s) asks for no timing: it counts as open.
  static constexpr int kOpenFrames = 120;

 private:
  int FrameOf(double readAt) const;
  // Whether the tap of `frame` (any integer: the cycle repeats) succeeds; nullopt when
  // it is not known and `budget` is spent. A prediction takes its flight's frames (and
  // one) from the budget.
  std::optional<bool> Succeeds(FlightPredictor& predictor, int frame, double now, int& budget);

  ShotSetup shot_;
  float y_ = 0;
  int cycle_ = 0;
  double begun_ = 0;
  int next_ = 0;     // the next frame Advance predicts going on
  int back_ = 0;     // frames before the start looked at
  bool backDone_ = false;  // the frame before the start that fails is found
  int unknown_ = 0;  // frames of the cycle not yet predicted
  std::vector<int8_t> known_;  // per frame of the cycle: -1 not yet, 0 fails, 1 succeeds
};

// The middle third of a window is Perfect (the middle frame of one too narrow to have a
// third); elsewhere in it Good; outside it a Miss.
TapVerdict Judge(const TapPlace& place);
