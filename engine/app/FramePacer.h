#pragma once
// Holds frames to a rate by sleeping, for displays whose presents come back without
// waiting. Each frame has a slot one interval after the last one's, so time lost to
// sleeping too long is made up on the next frame; a frame that overran by more than an
// interval (a stall, a pause) starts the slots again rather than rushing to catch up.
namespace engine {

class FramePacer {
 public:
  // Seconds to sleep after a frame that began at `frameStart` and ended at `now`.
  double SleepAfter(double frameStart, double now, double interval);
  // Forget the slots (presents are waiting for the display again).
  void Reset() { slot_ = -1; }

 private:
  double slot_ = -1;  // when the current frame was due to begin
};

}  // namespace engine
