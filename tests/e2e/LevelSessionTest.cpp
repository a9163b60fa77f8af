// A level played from the main screen to the next level, as a player past the guide.
#include <gtest/gtest.h>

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
