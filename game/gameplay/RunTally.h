#pragma once
// What a run has done that its stars and the combo count: taps judged against their
// windows, Perfect ones in a row, revives, and coins taken out of those on the course.
#include <cstdint>

// How a tap fell in its window (TapJudge): a window no tap can miss, or no window known
// (a tap the moment the ball arrived), counts neither way.
enum class TapVerdict : int32_t { None, Open, Perfect, Good, Miss };

struct RunTally {
  // Coins are worth double from the second Perfect tap in a row and triple from the
  // fourth: whole gold on a coin of whole gold.
  static constexpr int kComboStep = 2;  // Perfect taps in a row a step more takes
  static constexpr int kMaxMultiplier = 3;

  int timedTaps = 0;    // taps judged against a window (Perfect, Good or Miss)
  int perfectTaps = 0;
  int combo = 0;        // Perfect taps in a row, now
  int bestCombo = 0;
  int revives = 0;
  int coinsTaken = 0;
  int coinsOnCourse = 0;  // in the segments loaded so far (a level's all, at its end)

  void OnTap(TapVerdict verdict);
  // A death ends the combo.
  void OnDie() { combo = 0; }

  // What a coin is worth now, times its plain worth: 1, 2 from two Perfect taps in a
  // row, 3 from four.
  double CoinMultiplier() const;
  // Stars of a run that cleared its level (0 otherwise): one for clearing, one for every
  // coin or no revive, one for Perfect on two of every three timed taps (a level with
  // none has nothing to miss).
  int Stars(bool cleared) const;
};
