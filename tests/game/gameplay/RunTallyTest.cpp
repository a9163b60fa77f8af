#include "game/gameplay/RunTally.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RunTallyTest, PerfectTapsInARowRaiseTheCoinsWorthUpToTripleUntilATimedTapIsNot) {
  RunTally tally;
  std::vector<double> worth;
  for (TapVerdict v : {TapVerdict::Perfect, TapVerdict::Perfect, TapVerdict::Open, TapVerdict::None,
                       TapVerdict::Perfect, TapVerdict::Perfect, TapVerdict::Perfect, TapVerdict::Good,
                       TapVerdict::Perfect}) {
    tally.OnTap(v);
    worth.push_back(tally.CoinMultiplier());
  }
  // Open shots and unjudged taps neither add nor break.
  EXPECT_EQ(worth, (std::vector<double>{1, 2, 2, 2, 2, 3, 3, 1, 1}));
  EXPECT_EQ(tally.bestCombo, 5);
  EXPECT_EQ(tally.timedTaps, 7);
  EXPECT_EQ(tally.perfectTaps, 6);
  tally.OnDie();
  EXPECT_EQ(tally.CoinMultiplier(), 1);
  tally.OnTap(TapVerdict::Miss);
  EXPECT_EQ(tally.timedTaps, 8);
}

TEST(RunTallyTest, StarsForClearingForEveryCoinOrNoReviveAndForTwoPerfectTapsInThree) {
  struct Case {
    bool cleared;
    int coinsTaken, coinsOnCourse, revives, perfect, timed;
    int stars;
  };
  const Case cases[] = {
      {false, 9, 9, 0, 9, 9, 0},  // a failed run has none
      {true, 9, 9, 0, 6, 9, 3},
      {true, 9, 9, 0, 5, 9, 2},   // Perfect on fewer than two in three
      {true, 8, 9, 0, 6, 9, 3},   // a coin missed, but no revive
      {true, 9, 9, 2, 6, 9, 3},   // revived, but every coin
      {true, 8, 9, 1, 6, 9, 2},
      {true, 8, 9, 1, 0, 9, 1},
      {true, 0, 0, 1, 0, 0, 3},   // no coins to miss, no timed tap to miss
  };
  for (const Case& c : cases) {
    RunTally tally;
    tally.coinsTaken = c.coinsTaken;
    tally.coinsOnCourse = c.coinsOnCourse;
    tally.revives = c.revives;
    tally.perfectTaps = c.perfect;
    tally.timedTaps = c.timed;
    EXPECT_EQ(tally.Stars(c.cleared), c.stars) << c.coinsTaken << "/" << c.coinsOnCourse << " coins, " << c.revives
                                               << " revives, " << c.perfect << "/" << c.timed << " Perfect";
  }
}
