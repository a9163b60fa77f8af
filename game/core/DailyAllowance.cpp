/*
 * Keeps a day number and a use count in the save, and ignores the count once the stored day is not
 * today's.
 */
#include "game/core/DailyAllowance.h"

#include <algorithm>

#include "game/core/PlayerPrefsTools.h"

// Rounds down for negative times too: -1 gives -86400 / 86400 = -1, where plain division would
// give 0.
int64_t DailyAllowance::Day(int64_t now) { return now >= 0 ? now / kDay : (now - kDay + 1) / kDay; }

int64_t DailyAllowance::SecondsToNextDay(int64_t now) { return (Day(now) + 1) * kDay - now; }

int DailyAllowance::Left(int64_t now) const {
  if (PlayerPrefsTools::GetData(key_ + "_day", -1) != static_cast<int>(Day(now))) return perDay_;
  return std::clamp(perDay_ - PlayerPrefsTools::GetData(key_ + "_used", 0), 0, perDay_);
}

bool DailyAllowance::Take(int64_t now) {
  const int left = Left(now);
  if (left <= 0) return false;
  PlayerPrefsTools::SetData(key_ + "_day", static_cast<int>(Day(now)));
  // On a new day left equals perDay_, so this writes 1 and yesterday's count is dropped.
  PlayerPrefsTools::SetData(key_ + "_used", perDay_ - left + 1);
  return true;
}
