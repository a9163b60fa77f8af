#include "GameplayTestSupport.h"

using PlayerInfoRunTest = GameplayTest;

namespace {

// A seed whose first four box draws (1..100) all miss the growing chance, so the
// chance can be watched growing run after run.
uint64_t SeedMissingFirstDraws() {
  for (uint64_t seed = 1; seed < 100000; ++seed) {
    engine::Random::Seed(seed);
    bool miss = true;
    // A draw at or below the chance in percent shows a box, so a miss is 21 or more at 0.2 and 91
    // or more at 0.9. After a hit, && skips the remaining draws, and the next seed starts the
    // generator over.
    for (int limit : {20, 40, 60, 90}) miss = miss && engine::Random::Range(1, 101) > limit;
    if (miss) return seed;
  }
  return 0;
}

}  // namespace

TEST_F(PlayerInfoRunTest, BoxChanceGrowsByTheTableUntilABoxIsCertain) {
  const uint64_t seed = SeedMissingFirstDraws();
  ASSERT_NE(seed, 0u);
  PlayerInfo& info = PlayerInfo::getInstance();
  engine::Random::Seed(seed);
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.9f, 1.2f};
  for (int run = 0; run < 5; ++run) {
    info.StartGame();
    info.EndGame();
    EXPECT_NEAR(info.BoxShowProbability(), expected[run], 1e-5) << "after run " << run + 1;
    EXPECT_EQ(info.IsShowBoxReward(), run == 4) << "after run " << run + 1;
  }
  const int multiple = info.BoxRewardMultiple();
  EXPECT_GE(multiple, 2);
  EXPECT_LE(multiple, 5);

  // While the box waits the chance does not grow.
  info.StartGame();
  info.EndGame();
  EXPECT_NEAR(info.BoxShowProbability(), 1.2f, 1e-5);

  EventRecorder paid(EventNames::OnBoxReward);
  info.OnBoxReward();
  EXPECT_EQ(info.GetItemType(ItemType::Gold, 0), multiple * 300.0);
  EXPECT_EQ(info.BoxShowProbability(), 0);
  EXPECT_FALSE(info.IsShowBoxReward());
  EXPECT_EQ(paid.payloads.size(), 1u);
}

TEST_F(PlayerInfoRunTest, StartGameCountsTheRunAndRevivesTheBall) {
  PlayerInfo& info = PlayerInfo::getInstance();
  info.StartGame();
  info.StartGame();
  EXPECT_EQ(info.GameCount(), 2);
  EXPECT_EQ(info.GetItemType(ItemType::GameTotal, 0), 2);
  EXPECT_FALSE(info.IsDie());
}

TEST_F(PlayerInfoRunTest, SendRewardAddsToTheCount) {
  PlayerInfo& info = PlayerInfo::getInstance();
  EventRecorder changed(EventNames::ITEM_NUM_CHANGE);
  info.SendReward(ItemType::Gold, 700, false);
  info.SendReward(ItemType::Gold, -100, false);
  EXPECT_EQ(info.GetItemType(ItemType::Gold, 0), 600);
  EXPECT_EQ(changed.payloads.size(), 2u);
}

TEST_F(PlayerInfoRunTest, WithAChanceOfPointTwoADrawOf20ShowsABoxAnd21DoesNot) {
  // A seed whose first box draw (1..100) is `draw`.
  auto seedDrawing = [](int draw) -> uint64_t {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
      engine::Random::Seed(seed);
      if (engine::Random::Range(1, 101) == draw) return seed;
    }
    return 0;
  };
  for (const auto& [draw, shown] : {std::pair{20, true}, std::pair{21, false}}) {
    EventManager::ResetForTests();  // a fresh record, with nothing left subscribed to the old one
    // Without a fresh PlayerInfo the box won by the draw of 20 would still be waiting when 21 is
    // tried.
    PlayerInfo::ResetForTests();
    PlayerInfo& info = PlayerInfo::getInstance();
    const uint64_t seed = seedDrawing(draw);
    ASSERT_NE(seed, 0u);
    engine::Random::Seed(seed);
    info.StartGame();
    info.EndGame();  // the first run's chance: 0.2
    EXPECT_NEAR(info.BoxShowProbability(), 0.2f, 1e-6);
    EXPECT_EQ(info.IsShowBoxReward(), shown) << "draw " << draw;
  }
}
