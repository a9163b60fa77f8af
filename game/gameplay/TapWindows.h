#pragma once
// The tap windows of one shot: the shot fired on each frame of one full cycle of what
// moves, and the runs of frames in which a tap sends the ball up the course. A cycle
// repeats, so these are every chance the shot will ever give.
#include <vector>

#include "game/gameplay/FlightPredictor.h"

struct TapWindow {
  int first = 0;  // frames from the next one; a window that wraps past the cycle's end
  int last = 0;   // goes on into the next cycle (last >= cycle)
  int Frames() const { return last - first + 1; }
};

struct WindowScan {
  int cycleFrames = 1;
  bool open = false;  // a tap succeeds on every frame: nothing that matters moves
  std::vector<TapWindow> windows;  // by first frame; empty when no tap succeeds

  // The window to take: the widest, or the soonest of those within `slack` frames of it,
  // soonest as tapped `inset` frames inside (a window's tail still open at the scan
  // counts only if it is still open that far in).
  const TapWindow* Best(int slack, int inset = 0) const;
  // The soonest frame, `inset` frames inside the window (fewer in a narrow one), on
  // which to tap for it: a window that began before the scan may still be open.
  int TapFrame(const TapWindow& window, int inset) const;
};

// Sweeps the shot over `cycleFrames` frames; `y` is the height the ball is fired from
// and `left` the cannons a catch in which is no progress (ShotOutcome::Progress).
WindowScan ScanWindows(FlightPredictor& predictor, const ShotSetup& shot, float y, int cycleFrames,
                       std::span<const ElementBase* const> left = {});
// The windows of a cycle given whether the tap on each frame succeeds.
WindowScan WindowsOf(const std::vector<bool>& succeeds);
