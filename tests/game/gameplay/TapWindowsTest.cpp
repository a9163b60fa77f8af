#include "game/gameplay/TapWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "x" marks a frame whose tap succeeds.
std::vector<bool> Frames(const std::string& marks) {
  std::vector<bool> v;
  for (char c : marks) v.push_back(c == 'x');
  return v;
}

std::string Text(const WindowScan& scan) {
  if (scan.open) return "open";
  std::string s;
  for (const TapWindow& w : scan.windows) s += std::to_string(w.first) + ".." + std::to_string(w.last) + " ";
  return s;
}

TEST(TapWindows, RunsOfSucceedingFramesAreWindowsAndOneAcrossTheCycleEndIsWhole) {
  const struct {
    const char* frames;
    const char* windows;
  } cases[] = {
      {"xxxx", "open"},
      {"....", ""},
      {"..xx..x.", "2..3 6..6 "},
      {"x..xx", "3..5 "},        // 3, 4 and on into the next cycle's 0
      {"xx.xxx..xx", "3..5 8..11 "},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(WindowsOf(Frames(c.frames))), c.windows) << c.frames;
}

TEST(TapWindows, TheWidestWindowIsTakenAndOfEqualsTheSoonest) {
  const WindowScan scan = WindowsOf(Frames("xx....xxxx..xxxxx...xxxxx."));
  const TapWindow* best = scan.Best(0);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->first, 12);
  // Of the two five-frame windows the sooner is taken; with a frame of slack the
  // four-frame one counts as their equal and comes sooner still, and with three the
  // two-frame one at the start.
  EXPECT_EQ(scan.Best(1)->first, 6);
  EXPECT_EQ(scan.Best(2)->first, 6);
  EXPECT_EQ(scan.Best(3)->first, 0);

  // Two equal windows, one of them wrapping with only two frames of its tail left at
  // the scan: tapped three frames in, that tail is gone, so the other comes sooner.
  WindowScan wrap;
  wrap.cycleFrames = 100;
  wrap.windows = {{30, 50}, {82, 102}};
  EXPECT_EQ(wrap.Best(0)->first, 82);     // its tail counts from frame 0
  EXPECT_EQ(wrap.Best(0, 3)->first, 30);  // but not three frames in
}

TEST(TapWindows, TheTapGoesInsideItsWindowAndIntoATailStillOpen) {
  // A window of 9 frames from frame 20 of 30, running on to frame 28.
  WindowScan scan;
  scan.cycleFrames = 30;
  scan.windows = {{20, 28}};
  EXPECT_EQ(scan.TapFrame(scan.windows[0], 3), 23);
  EXPECT_EQ(scan.TapFrame(scan.windows[0], 10), 24);  // the middle of a narrow window
  // One that wraps (25..34: frames 25-29 and 0-4) is still open at the scan.
  scan.windows = {{25, 34}};
  EXPECT_EQ(scan.TapFrame(scan.windows[0], 3), 0);
  EXPECT_EQ(scan.TapFrame(scan.windows[0], 0), 0);
  scan.windows = {{25, 31}};  // its tail (0, 1) is too short for the inset
  EXPECT_EQ(scan.TapFrame(scan.windows[0], 3), 28);
}

}  // namespace
