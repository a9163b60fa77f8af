/*
 * Fires the shot on each frame of a cycle, joins the frames that succeed into windows, and picks
 * which to tap and when. The cycle is treated as a ring throughout: WindowsOf lets a run cross its
 * end, and TapFrame looks one cycle back.
 */
#include "game/gameplay/TapWindows.h"

#include <algorithm>

const TapWindow* WindowScan::Best(int slack, int inset) const {
  int widest = 0;
  for (const TapWindow& w : windows) widest = std::max(widest, w.Frames());
  const TapWindow* best = nullptr;
  for (const TapWindow& w : windows)
    if (w.Frames() >= widest - slack && (!best || TapFrame(w, inset) < TapFrame(*best, inset))) best = &w;
  return best;
}

int WindowScan::TapFrame(const TapWindow& window, int inset) const {
  inset = std::clamp((window.Frames() - 1) / 2, 0, inset);
  // The same window one cycle earlier: its tail may still be ahead.
  const int earlier = window.first - cycleFrames;
  // With a cycle of 100, window 90 to 109 and inset 3, the earlier copy spans -10 to 9, so 0 is
  // far enough inside and is returned. For window 90 to 101 it is not, and the answer is 93.
  const int tap = std::max(earlier + inset, 0);
  if (tap <= earlier + window.Frames() - 1 - inset) return tap;
  return window.first + inset;
}

WindowScan ScanWindows(FlightPredictor& predictor, const ShotSetup& shot, float y, int cycleFrames,
                       std::span<const ElementBase* const> left) {
  std::vector<bool> succeeds(static_cast<size_t>(std::max(cycleFrames, 1)));
  for (size_t k = 0; k < succeeds.size(); ++k)
    succeeds[k] = predictor.Predict(shot, static_cast<int>(k)).Progress(y, left);
  return WindowsOf(succeeds);
}

WindowScan WindowsOf(const std::vector<bool>& succeeds) {
  WindowScan scan;
  const int n = static_cast<int>(succeeds.size());
  scan.cycleFrames = std::max(n, 1);
  const auto at = [&](int k) { return n > 0 && succeeds[static_cast<size_t>(k % n)]; };
  int gap = -1;  // a frame where no tap succeeds: runs are read from there, so none is cut in two
  for (int k = 0; k < n && gap < 0; ++k)
    if (!at(k)) gap = k;
  if (gap < 0) {
    scan.open = n > 0;
    return scan;
  }
  // In a cycle of 10 where frames 8, 9, 0 and 1 succeed, the walk starts after the gap at 2 and
  // finds one window, 8 to 11.
  for (int k = gap + 1; k <= gap + n; ++k) {
    if (!at(k)) continue;
    int end = k;
    while (end + 1 <= gap + n && at(end + 1)) ++end;
    const int first = k % n;
    scan.windows.push_back({first, first + (end - k)});
    k = end;
  }
  std::sort(scan.windows.begin(), scan.windows.end(),
            [](const TapWindow& a, const TapWindow& b) { return a.first < b.first; });
  return scan;
}
