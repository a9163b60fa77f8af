#pragma once
// The day's climb: an endless course drawn from the UTC day's seed, so every player
// climbs the same course that day. The first finished climb of a day is its scored
// attempt; later ones that day are practice. Days are YYYYMMDD numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DailyClimb {

inline constexpr std::string_view kScoreKey = "Daily_Score_";  // + YYYYMMDD: the scored attempt's score
inline constexpr std::string_view kStreakKey = "Daily_Streak";  // days in a row with a scored attempt
inline constexpr std::string_view kLastDayKey = "Daily_LastDay";

// The course's seed for a day: the same on every machine.
uint64_t Seed(int day);
// Today in UTC.
int Today();
// "2027-01-04" -> 20270104; nullopt for anything but a real date of years 2000-2999.
std::optional<int> ParseDay(std::string_view text);
std::string FormatDay(int day);
int NextDay(int day);
int PreviousDay(int day);

// Whether the day's scored attempt is taken.
bool Scored(int day);
std::optional<int64_t> ScoreOf(int day);
// A finished climb of `day`: the scored attempt when none was taken yet (true), which
// extends or restarts the streak; practice otherwise (false).
bool Finish(int day, int64_t score);
int Streak(int today);
// The scored results of the `count` days up to `today`, oldest first (nullopt: not played).
std::vector<std::optional<int64_t>> Calendar(int today, int count);

}  // namespace DailyClimb
