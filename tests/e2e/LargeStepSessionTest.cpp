// The game at a slow phone's frame rate: a measured step reaches 0.1 s, where a turning
// cannon turns 15 degrees a frame. The bot still foresees every shot as the game flies
// it, and passes every shipped level.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/e2e/GameSession.h"

namespace {

TEST(LargeStepSession, TheBotPassesEveryLevelAtTenFramesASecondAndForeseesEveryCatch) {
  GameSession session;
  int played = 0;
  for (int level = 1;; ++level) {
    const SessionRun run = session.Run({"--headless", "--bot", "--dt", "0.1", "--level", std::to_string(level)});
    if (run.output.find("no such level") != std::string::npos) break;
    ++played;
    EXPECT_SESSION_OK(run);
    EXPECT_NE(run.output.find(fmt::format("level {}: complete", level)), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("caught elsewhere than foreseen"), std::string::npos) << run.output;
  }
  EXPECT_GE(played, 8);
}

}  // namespace
