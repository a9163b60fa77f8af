/*
 * Derives the day, its course seed, its score and the streak from the UTC clock and the stored
 * preferences. Dates travel as YYYYMMDD numbers and turn into day counts only to be stepped or
 * validated, so month ends and leap years need no cases of their own. Finish stores the results
 * that Scored, Streak and Calendar read back, and it leaves a day's existing score untouched.
 */
#include "game/gameplay/DailyClimb.h"

#include <chrono>
#include <cstdio>

#include "game/core/PlayerPrefsTools.h"

namespace DailyClimb {
namespace {

// Days since 1970-01-01 and back (proleptic Gregorian), in integers only, so both
// builds agree without the C library's calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the very end.
  y -= m <= 2 ? 1 : 0;
  // Integer division rounds towards zero; taking off 399 first makes it round down for negative
  // years, so yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The first term is the days before the month, counted from March: March 0, April 31, May 61.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

int CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Leap days come out before the division by 365; without that the last day of an era, doe
  // 146096, would give year 400 instead of 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return static_cast<int>(y * 10000 + m * 100 + d);
}

int64_t DayNumber(int day) { return DaysFromCivil(day / 10000, day / 100 % 100, day % 100); }

std::string Key(std::string_view prefix, int day) { return std::string(prefix) + std::to_string(day); }

}  // namespace

uint64_t Seed(int day) {
  // splitmix64: neighbouring days get unrelated courses.
  uint64_t z = static_cast<uint64_t>(day) + UINT64_C(0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
  z = (z ^ (z >> 27)) * UINT64_C(0x94D049BB133111EB);
  return z ^ (z >> 31);
}

int Today() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return CivilFromDays(std::chrono::duration_cast<std::chrono::hours>(now).count() / 24);
}

std::optional<int> ParseDay(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  int v[3] = {0, 0, 0};
  const size_t from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i)
    for (size_t k = 0; k < len[i]; ++k) {
      const char c = t[from[i] + k];
      if (c < '0' || c > '9') return std::nullopt;
      v[i] = v[i] * 10 + (c - '0');
    }
  if (v[0] < 2000 || v[0] > 2999 || v[1] < 1 || v[1] > 12 || v[2] < 1) return std::nullopt;
  const int day = v[0] * 10000 + v[1] * 100 + v[2];
  // An impossible date rolls over on the round trip: 20270431 comes back as 20270501 and fails the
  // match.
  if (CivilFromDays(DayNumber(day)) != day) return std::nullopt;  // 31 April, 29 February of 2027
  return day;
}

std::string FormatDay(int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
  return text;
}

int NextDay(int day) { return CivilFromDays(DayNumber(day) + 1); }
int PreviousDay(int day) { return CivilFromDays(DayNumber(day) - 1); }

bool Scored(int day) { return ScoreOf(day).has_value(); }

std::optional<int64_t> ScoreOf(int day) {
  const std::string key = Key(kScoreKey, day);
  // Reading the text first tells a missing score from a stored 0, which the numeric read with its
  // default of 0 could not.
  const std::string text = PlayerPrefsTools::GetData(key, "");
  if (text.empty()) return std::nullopt;
  return static_cast<int64_t>(PlayerPrefsTools::GetData(key, 0.0));
}

bool Finish(int day, int64_t score) {
  if (Scored(day)) return false;
  PlayerPrefsTools::SetData(Key(kScoreKey, day), static_cast<double>(score));
  const int last = PlayerPrefsTools::GetData(kLastDayKey, 0);
  const int streak = PlayerPrefsTools::GetData(kStreakKey, 0);
  // With last 20270131, finishing 20270201 adds one to the streak, while finishing 20270203 sets
  // it to 1. The old last day must be read before the line below replaces it.
  PlayerPrefsTools::SetData(kStreakKey, last > 0 && NextDay(last) == day ? streak + 1 : 1);
  PlayerPrefsTools::SetData(kLastDayKey, day);
  return true;
}

int Streak(int today) {
  const int last = PlayerPrefsTools::GetData(kLastDayKey, 0);
  // A streak lasts while its last day is today or yesterday (today's climb still open).
  if (last <= 0 || (last != today && NextDay(last) != today)) return 0;
  return PlayerPrefsTools::GetData(kStreakKey, 0);
}

std::vector<std::optional<int64_t>> Calendar(int today, int count) {
  std::vector<std::optional<int64_t>> days(static_cast<size_t>(count > 0 ? count : 0));
  int day = today;
  for (size_t i = days.size(); i-- > 0; day = PreviousDay(day)) days[i] = ScoreOf(day);
  return days;
}

}  // namespace DailyClimb
