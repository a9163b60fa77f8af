#include "game/dev/bot/CourseRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/dev/bot/PlayerModel.h"
#include "game/gameplay/TapWindows.h"
#include "game/gameplay/GameplayTestSupport.h"

namespace {

// Fixture segments (tests/fixtures/bot): 1_map1 a cannon pointing up, 1_map2 the
// finish line, 1_map3 a cannon under a wall that spans the course, 1_map4 a cannon
// turning a full circle in 2 s under a gap 0.8 wide between two walls.
class CourseRunnerTest : public GameplayTest {
 protected:
  CourseRunnerTest() : GameplayTest(CC_TEST_FIXTURES "/bot") {
    ballSpeed = 5;
    ballRadius = 0.15f;
  }

  void PutTables() override {
    tables.PutRows("Level_Item", {LevelRow(1, "1|2"), LevelRow(2, "3|2"), LevelRow(3, "4|2")});
    tables.PutRows("ColorGroup_Item", {ColorGroupRow(1, "FFFFFFFF")});
    tables.PutRows("Actor_Item", {BallSkin()});
    tables.PutRows("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map1,1_map3"), int32_t{1}},
                                          TableRow{int32_t{2}, std::string("1_map2"), int32_t{1}}});
    tables.PutRows("EndLessLevel_Item", {TableRow{int32_t{1}, std::string("1,2"), int32_t{1}}});
  }
};

TEST_F(CourseRunnerTest, PlaysALevelToItsFinishAndThenTheNextRunFromScratch) {
  CourseRunner runner(engine);
  for (int run = 0; run < 2; ++run) {
    const CourseResult r = runner.PlayLevel(1);
    EXPECT_TRUE(r.passed) << r.problem;
    EXPECT_EQ(r.taps, 2);  // from the start into the cannon, from the cannon over the finish
    ASSERT_EQ(r.tapLog.size(), 2u);
    EXPECT_NE(r.tapLog[0].find("start > 1_map1 Cannon1"), std::string::npos) << r.tapLog[0];
    EXPECT_NE(r.tapLog[1].find("1_map1 Cannon1 > 1_map2 Finish"), std::string::npos) << r.tapLog[1];
    EXPECT_GT(r.seconds, 1.35f);  // the skin's entrance comes first
    EXPECT_EQ(GameManager::Instance().GameState(), GameState::End);
  }
}

TEST_F(CourseRunnerTest, NamesTheCannonThatHasNoSafeShotAndMissingSegments) {
  CourseRunner runner(engine);
  engine::log::Capture quiet;
  const CourseResult blocked = runner.PlayLevel(2);
  EXPECT_FALSE(blocked.passed);
  EXPECT_NE(blocked.problem.find("no safe shot from 1_map3 Cannon1"), std::string::npos) << blocked.problem;

  const CourseResult missing = runner.PlayCourse({"1_map1", "1_map404", "1_map2"}, 1);
  EXPECT_FALSE(missing.passed);
  EXPECT_EQ(missing.problem, "no segment template Rush_map/1_map404");

  // After both failures a good course still plays through.
  EXPECT_TRUE(runner.PlayCourse({"1_map1", "1_map1", "1_map2"}, 1).passed);
  EXPECT_TRUE(runner.PlayLevel(99).problem == "no level 99");
}

// The windows the bot foresees are the ones the game gives: each frame of the turning
// cannon's cycle played by hand, a run each, opens and closes the gap's window on the
// same frames, or a frame inside them (the bot counts only what holds in either order
// of a frame's updates). Shots from a cannon at a still target are open.
TEST_F(CourseRunnerTest, ForeseenWindowsAreTheWindowsTheGameGives) {
  CourseRunner runner(engine);
  const CourseResult r = runner.PlayLevel(3);
  ASSERT_TRUE(r.passed) << r.problem;
  ASSERT_EQ(r.tapList.size(), 2u);
  EXPECT_TRUE(r.tapList[0].open);  // from the start into the turning cannon's circle
  const LevelBot::Tap& turning = r.tapList[1];
  EXPECT_FALSE(turning.open);
  EXPECT_EQ(turning.cycleFrames, 120);
  ASSERT_EQ(turning.windows.size(), 1u);

  const WindowScan played = WindowsOf(runner.SweepShot(3, 1, turning.cycleFrames));
  ASSERT_EQ(played.windows.size(), 1u);
  const TapWindow& foreseen = turning.windows[0];
  EXPECT_GE(foreseen.first, played.windows[0].first);
  EXPECT_LE(foreseen.first, played.windows[0].first + 1);
  EXPECT_LE(foreseen.last, played.windows[0].last);
  EXPECT_GE(foreseen.last, played.windows[0].last - 1);
  EXPECT_EQ(turning.windowFrames, foreseen.Frames());
  EXPECT_NEAR(r.narrowestWindowMs, static_cast<float>(foreseen.Frames()) * 1000.0f / 60, 0.5f);
  EXPECT_NEAR(r.difficulty, 1 + 1 + 300 / r.narrowestWindowMs, 1e-3f);
}

// The model player clears the turning cannon's gap about as often as its window says,
// and the same seed plays the same run.
TEST_F(CourseRunnerTest, AModelPlayerClearsAsOftenAsItsWindowsSay) {
  CourseRunner runner(engine);
  const CourseResult perfect = runner.PlayLevel(3);
  ASSERT_TRUE(perfect.passed) << perfect.problem;
  constexpr float kErrorMs = 150;
  const double expected = ClearChance(perfect.tapList, kErrorMs);
  ASSERT_GT(expected, 0.2);
  ASSERT_LT(expected, 0.8);
  constexpr int kTrials = 40;
  int cleared = 0;
  for (int k = 0; k < kTrials; ++k) {
    runner.SetBotError(kErrorMs, static_cast<uint64_t>(k));
    cleared += runner.PlayLevel(3).passed ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(cleared) / kTrials, expected, 0.25) << cleared << " of " << kTrials;

  runner.SetBotError(kErrorMs, 7);
  const CourseResult a = runner.PlayLevel(3);
  const CourseResult b = runner.PlayLevel(3);
  EXPECT_EQ(a.passed, b.passed);
  EXPECT_EQ(a.seconds, b.seconds);
}

// The plan's pairs, then the last stage round again (past the plan the climb goes round
// it); never back to the start.
TEST_F(CourseRunnerTest, EndlessPairsFollowThePlanAndGoRoundTheLastStage) {
  using Pair = std::pair<std::string, std::string>;
  const std::vector<Pair> expected{{"1_map1001", "1_map1"}, {"1_map1001", "1_map3"}, {"1_map1", "1_map2"},
                                   {"1_map3", "1_map2"},    {"1_map2", "1_map1"},    {"1_map2", "1_map3"}};
  EXPECT_EQ(CourseRunner::EndlessPairs(), expected);
  EXPECT_EQ(CourseRunner::LastStagePairs(),
            (std::vector<Pair>{{"1_map1", "1_map2"}, {"1_map3", "1_map2"}, {"1_map2", "1_map1"}, {"1_map2", "1_map3"}}));
}

}  // namespace
