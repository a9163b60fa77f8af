/*
 * Counts judged taps and the streak of Perfect ones, and works out the coin multiplier and the
 * stars from those counts.
 */
#include "game/gameplay/RunTally.h"

#include <algorithm>

void RunTally::OnTap(TapVerdict verdict) {
  switch (verdict) {
    case TapVerdict::None:
    case TapVerdict::Open: return;
    case TapVerdict::Perfect:
      ++timedTaps;
      ++perfectTaps;
      bestCombo = std::max(bestCombo, ++combo);
      return;
    case TapVerdict::Good:
    case TapVerdict::Miss:
      ++timedTaps;
      combo = 0;
      return;
  }
}

double RunTally::CoinMultiplier() const { return std::min(1 + combo / kComboStep, kMaxMultiplier); }

int RunTally::Stars(bool cleared) const {
  if (!cleared) return 0;
  const bool coinsOrNoRevive = coinsTaken >= coinsOnCourse || revives == 0;
  // Cross-multiplied to stay in whole numbers: 4 of 6 gives 12 >= 12 and passes, 3 of 6 gives 9
  // and fails.
  const bool perfect = perfectTaps * 3 >= timedTaps * 2;
  return 1 + (coinsOrNoRevive ? 1 : 0) + (perfect ? 1 : 0);
}
