// A level played from the main screen to the next level, as a player past the guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/GameSession.h"

namespace {

TEST(LevelSession, LevelOneFromItsCellToTheResultAndOnToLevelTwo) {
  GameSession session;
  session.OpenSave()->SetInt("NewUserGuide", 0);
  const SessionRun run = session.Play(
      "waitfor 5 view Main\n"
      "click picLoadingMask\n"
      "wait 0.5\n"
      "click Level1/picBG\n"
      "wait 0.4\n"
      "expect state Ready\n"  // the cell starts the level half a second later
      "waitfor 0.3 state Gameing\n"
      "expect view BattleUI\n"
      "bot play\n"
      "waitfor 30 object Cover\n"  // the end flash
      "expect noview GameResult\n"
      "waitfor 5 view GameResult\n"
      "expect state End\n"
      "expect pref CurrLevel 2\n"
      "click btnNext\n"
      "waitfor 3 state Gameing\n"
      "expect pref SelectLevelId 2\n"
      "quit\n");
  EXPECT_SESSION_OK(run);
  const std::vector<SessionPoint> expected = {
      {"entergametotal", std::nullopt}, {"enterlevel", "1"}, {"completeLevel", "1"}, {"enterlevel", "2"}};
  EXPECT_EQ(session.Points(), expected);
  const auto save = session.OpenSave();
  EXPECT_EQ(save->GetInt("LevelState_1"), 2);  // complete
  EXPECT_EQ(save->GetInt("LevelState_2"), 1);  // open
  EXPECT_EQ(save->GetString("Item_GameTotal"), "2");  // runs started
}

}  // namespace

// A bot run that does not finish its level lists its last taps, so a soak failure shows
// where the ball went round or was lost; a finished one lists none.
TEST(LevelSession, AnUnfinishedBotRunListsItsLastTaps) {
  GameSession session;
  const auto tapLines = [](const std::string& output) {
    size_t lines = 0;
    for (size_t at = output.find("\nbot: tap "); at != std::string::npos; at = output.find("\nbot: tap ", at + 1)) ++lines;
    return lines;
  };
  const SessionRun cleared = session.Run({"--headless", "--bot", "--level", "1"});
  EXPECT_SESSION_OK(cleared);
  ASSERT_NE(cleared.output.find("level 1: complete"), std::string::npos) << cleared.output;
  EXPECT_EQ(tapLines(cleared.output), 0u) << cleared.output;

  // A player who misses by seconds dies within a few taps.
  const SessionRun lost = session.Run({"--headless", "--bot", "--bot-error", "3000", "--seed", "3", "--level", "3"});
  EXPECT_SESSION_OK(lost);
  ASSERT_NE(lost.output.find("level 3: not complete"), std::string::npos) << lost.output;
  const size_t summary = lost.output.find("bot: ");
  ASSERT_NE(summary, std::string::npos) << lost.output;
  const size_t taps = std::stoul(lost.output.substr(summary + 5));
  ASSERT_GT(taps, 0u) << lost.output;
  EXPECT_EQ(tapLines(lost.output), std::min<size_t>(taps, 12)) << lost.output;
  EXPECT_NE(lost.output.find("bot: tap " + std::to_string(taps) + " at "), std::string::npos) << lost.output;
}
