/*
 * Checks the bot's timing model: a tap succeeds when a normally distributed error stays inside its
 * window, and a clear needs every tap to succeed.
 */
#include "game/dev/bot/PlayerModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/dev/bot/TapError.h"

namespace {

TEST(PlayerModel, ATapLandsAsOftenAsItsWindowHoldsTheError) {
  struct Case {
    float windowMs, errorMs;
    double chance;
  };
  // Half the window is allowed on each side, so 300 ms against an error of 60 gives 150 / 60 = 2.5
  // deviations.
  const Case cases[] = {
      {120, 60, 0.6827},  // the window is one error either side
      {240, 60, 0.9545},  // two
      {300, 60, 0.9876},
      {0, 60, 1},  // an open shot
      {200, 0, 1},  // the perfect bot
  };
  for (const Case& c : cases) EXPECT_NEAR(TapChance(c.windowMs, c.errorMs), c.chance, 1e-4) << c.windowMs;

  std::vector<LevelBot::Tap> taps(3);
  taps[0].open = true;
  taps[1].windowMs = taps[2].windowMs = 240;
  EXPECT_NEAR(ClearChance(taps, 60), 0.9545 * 0.9545, 1e-4);
}

TEST(PlayerModel, ErrorsAreNormalAndTheSameForTheSameSeed) {
  TapError a(5), b(5), c(6);
  double sum = 0, squares = 0;
  int inside = 0, differ = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const double e = a.Next();
    EXPECT_EQ(e, b.Next());
    differ += e != c.Next() ? 1 : 0;
    sum += e;
    squares += e * e;
    inside += std::fabs(e) < 1 ? 1 : 0;
  }
  // With 20000 draws the mean's standard error is about 0.007, so 0.03 leaves roughly four
  // deviations.
  EXPECT_NEAR(sum / kDraws, 0, 0.03);
  EXPECT_NEAR(squares / kDraws, 1, 0.04);
  EXPECT_NEAR(static_cast<double>(inside) / kDraws, 0.6827, 0.015);
  EXPECT_GT(differ, kDraws - 10);
}

}  // namespace
