// The sleeping limiter: frames held to their slots, sleep that overshot made up on the
// next frame, and no rush of short frames after a stall or a pause.
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FramePacer;

namespace {

struct Frame {
  double start, end, interval, sleep;
};

TEST(FramePacerTest, SleepsToEachFramesSlot) {
  constexpr double i = 0.01;
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"short frames sleep to the slot", {{0, 0.002, i, 0.008}, {0.010, 0.013, i, 0.007}, {0.020, 0.021, i, 0.009}}},
      {"a late wake-up is made up next frame", {{0, 0.002, i, 0.008}, {0.0115, 0.013, i, 0.007}}},
      {"a small overrun sleeps none, then catches up", {{0, 0.012, i, 0}, {0.012, 0.014, i, 0.006}}},
      {"a stall starts the slots again", {{0, 0.05, i, 0}, {0.05, 0.052, i, 0.008}}},
      {"a pause between frames starts them again", {{0, 0.002, i, 0.008}, {5.0, 5.001, i, 0.009}}},
      {"a longer interval (a window in the background)", {{0, 0.001, 0.1, 0.099}, {0.1, 0.102, 0.1, 0.098}}},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    for (const Frame& f : c.frames)
      EXPECT_NEAR(pacer.SleepAfter(f.start, f.end, f.interval), f.sleep, 1e-9) << c.name << " at " << f.start;
  }
}

TEST(FramePacerTest, HoldsTheRateOverManyFramesDespiteOversleeping) {
  // Every sleep overshoots by 0.3 ms; the frames still average the interval.
  FramePacer pacer;
  double t = 0;
  for (int n = 0; n < 600; ++n) {
    const double end = t + 0.004;
    t = end + pacer.SleepAfter(t, end, 1.0 / 60) + 0.0003;
  }
  EXPECT_NEAR(t / 600, 1.0 / 60, 1e-6);
}

}  // namespace
