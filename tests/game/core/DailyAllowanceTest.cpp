#include "game/core/DailyAllowance.h"

#include <gtest/gtest.h>

#include "tests/game/core/Fakes.h"

namespace {

using DailyAllowanceTest = fakes::CoreTest;

constexpr int64_t kDay = DailyAllowance::kDay;
constexpr int64_t kMonday = 20000 * kDay;  // a midnight of the game clock

// The count runs down through a day, stops at none, and a new day (even one second
// past midnight) starts it again; the count lives in the save, not in the object.
TEST_F(DailyAllowanceTest, UsesRunOutInADayAndComeBackTheNext) {
  DailyAllowance allowance("FreeGold", 3);
  EXPECT_EQ(allowance.Left(kMonday + 10), 3);
  EXPECT_TRUE(allowance.Take(kMonday + 10));
  EXPECT_TRUE(allowance.Take(kMonday + 20));
  EXPECT_EQ(DailyAllowance("FreeGold", 3).Left(kMonday + 30), 1);
  EXPECT_TRUE(allowance.Take(kMonday + kDay - 1));
  EXPECT_FALSE(allowance.Take(kMonday + kDay - 1));
  EXPECT_EQ(allowance.Left(kMonday + kDay - 1), 0);
  EXPECT_EQ(allowance.Left(kMonday + kDay), 3);
  EXPECT_TRUE(allowance.Take(kMonday + kDay));
  EXPECT_EQ(allowance.Left(kMonday + kDay + 5), 2);
  // A clock set back to an earlier day starts a fresh count rather than none.
  EXPECT_EQ(allowance.Left(kMonday), 3);
}

TEST_F(DailyAllowanceTest, ADamagedCountIsReadWithinItsBounds) {
  DailyAllowance allowance("FreeGold", 5);
  ASSERT_TRUE(allowance.Take(kMonday));
  store->SetInt("FreeGold_used", 99);
  EXPECT_EQ(allowance.Left(kMonday), 0);
  store->SetInt("FreeGold_used", -4);
  EXPECT_EQ(allowance.Left(kMonday), 5);
}

TEST_F(DailyAllowanceTest, TheWaitEndsAtTheNextMidnight) {
  const struct {
    int64_t now, wait;
  } cases[] = {{kMonday, kDay}, {kMonday + 1, kDay - 1}, {kMonday + kDay - 1, 1}, {-1, 1}, {0, kDay}};
  for (const auto& c : cases) EXPECT_EQ(DailyAllowance::SecondsToNextDay(c.now), c.wait) << c.now;
}

}  // namespace
