/*
 * Checks the daily climb's date arithmetic, per-day seeds and stored results. Days are ints such
 * as 20270104, so stepping across a month or year end needs the calendar, not plain addition.
 * Finish records a score that ScoreOf, Streak and Calendar read back.
 */
#include "game/gameplay/DailyClimb.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

TEST(DailyClimb, DaysAreReadOnlyWhenTheyExist) {
  const struct {
    const char* text;
    std::optional<int> day;
  } cases[] = {
      {"2027-01-04", 20270104}, {"2028-02-29", 20280229}, {"2027-02-29", std::nullopt},
      {"2027-04-31", std::nullopt}, {"2027-13-01", std::nullopt}, {"2027-1-4", std::nullopt},
      {"27-01-04xx", std::nullopt}, {"1999-12-31", std::nullopt}, {"", std::nullopt},
  };
  // "27-01-04xx" has the ten characters of a valid date, so checking length alone would not reject
  // it.
  for (const auto& c : cases) EXPECT_EQ(DailyClimb::ParseDay(c.text), c.day) << c.text;
  EXPECT_EQ(DailyClimb::FormatDay(20270104), "2027-01-04");
  EXPECT_EQ(DailyClimb::NextDay(20271231), 20280101);
  EXPECT_EQ(DailyClimb::NextDay(20280228), 20280229);
  EXPECT_EQ(DailyClimb::PreviousDay(20270301), 20270228);
  EXPECT_TRUE(DailyClimb::ParseDay(DailyClimb::FormatDay(DailyClimb::Today())).has_value());
}

TEST(DailyClimb, EachDayHasItsOwnSeedTheSameEveryTime) {
  std::set<uint64_t> seeds;
  // The set drops duplicates, so 365 entries mean no two days of 2027 share a seed.
  for (int day = 20270101; day != 20280101; day = DailyClimb::NextDay(day)) seeds.insert(DailyClimb::Seed(day));
  EXPECT_EQ(seeds.size(), 365u);
  // Fixed for ever: a day's replays and every player's course depend on it.
  EXPECT_EQ(DailyClimb::Seed(20270104), DailyClimb::Seed(20270104));
}

TEST(DailyClimb, TheFirstClimbOfADayIsScoredAndDaysInARowMakeAStreak) {
  EXPECT_EQ(DailyClimb::Streak(20270104), 0);
  EXPECT_TRUE(DailyClimb::Finish(20270104, 120));
  EXPECT_FALSE(DailyClimb::Finish(20270104, 900));  // practice
  EXPECT_EQ(DailyClimb::ScoreOf(20270104), 120);
  EXPECT_TRUE(DailyClimb::Finish(20270105, 80));
  EXPECT_EQ(DailyClimb::Streak(20270105), 2);
  // An unplayed current day doesn't break the streak: the count then starts from the day before.
  EXPECT_EQ(DailyClimb::Streak(20270106), 2);  // today's climb is still to come
  EXPECT_EQ(DailyClimb::Streak(20270107), 0);  // a day missed
  EXPECT_TRUE(DailyClimb::Finish(20270108, 5));
  EXPECT_EQ(DailyClimb::Streak(20270108), 1);
  // Five days ending on the 8th, oldest first; the 4th still holds 120, not the practice 900.
  EXPECT_EQ(DailyClimb::Calendar(20270108, 5),
            (std::vector<std::optional<int64_t>>{120, 80, std::nullopt, std::nullopt, 5}));
}

}  // namespace
