// A death on level 2 as a player meets it: the revive offer, a revive paid in gold or
// by a video (watched, closed early, or none to be had), giving up, and what the run
// leaves behind.
#include <gtest/gtest.h>

#include "tests/e2e/GameSession.h"

namespace {

// A player past the guide with level 2 open and `gold` coins.
void SeedPlayer(GameSession& session, const std::string& gold) {
  const auto save = session.OpenSave();
  save->SetInt("NewUserGuide", 0);
  save->SetInt("CurrLevel", 2);
  save->SetInt("LevelState_1", 2);
  save->SetInt("LevelState_2", 1);
  if (!gold.empty()) save->SetString("Item_Gold", gold);
}

// From the main screen into level 2, with the bot firing the deadly shots, until the
// revive offer opens (1.7 s after the death) with its countdown full.
const std::string kToFirstDeath =
    "waitfor 5 view Main\n"
    "click picLoadingMask\n"
    "wait 0.5\n"
    "click Level2/picBG\n"
    "waitfor 1 state Gameing\n"
    "bot miss\n"
    "waitfor 30 view Restart\n"
    "expect state Gameing\n"  // a death alone does not end the run
    "expect active PicTitle\n"
    "expect text TextNum 5\n"
    "expect text \"BtnGold/Text (1)\" 100\n"
    "expect text lblGoldValue 11\n";  // the coins picked up before the death, on the HUD

const SessionPoint kStart{"entergametotal", std::nullopt};
const SessionPoint kEnter{"enterlevel", "2"};
const SessionPoint kFailed{"faildLevel", "2"};
const SessionPoint kVideoClick{"ReStartGame_Click", std::nullopt};
const SessionPoint kVideoShow{"ReStartGame_Show", std::nullopt};
const SessionPoint kVideoComplete{"ReStartGame_Complete", std::nullopt};
const SessionPoint kVideoClose{"ReStartGame_Fail", std::nullopt};  // logged on every close

TEST(DeathSession, GoldReviveThenASecondDeathGivenUpEndsTheRunFailed) {
  GameSession session;
  SeedPlayer(session, "101");
  const SessionRun run = session.Play(kToFirstDeath +
                                      "wait 1.2\n"
                                      "expect text TextNum 3\n"  // 3.8 s left
                                      "click BtnGold\n"
                                      "expect pref Item_Gold 1\n"
                                      "expect active PicTitleLive\n"
                                      "waitfor 2 noview Restart\n"  // the 1.65 s close
                                      "expect state Gameing\n"
                                      "expect view BattleUI\n"
                                      "waitfor 30 view Restart\n"  // the revived ball flies on and dies again
                                      "expect active PicTitle\n"
                                      "click BtnGold\n"  // 1 gold is not enough
                                      "expect text lblText Not enough gold\n"
                                      "expect pref Item_Gold 1\n"
                                      "expect active PicTitle\n"
                                      "click BtnClose\n"
                                      "expect active PicTitleDie\n"
                                      "expect state Gameing\n"
                                      "waitfor 2 view GameResult\n"
                                      "expect state End\n"
                                      "expect noview Restart\n"
                                      "waitfor 0.5 noview BattleUI\n"
                                      "expect active GroupNormalFail\n"
                                      "expect text lblLevel STAGE 2\n"
                                      "expect text lblLevelProgress 44\n"  // the revived ball missed from the same cannon, as high
                                      "expect text lblAddGold +11\n"
                                      "expect active btnAgain\n"
                                      "click btnBack\n"
                                      "waitfor 2 view Main\n"
                                      "expect state Ready\n"
                                      "expect noview GameResult\n"
                                      "expect pref Item_Gold 12\n"
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  const std::vector<SessionPoint> expected = {kStart, kEnter, kFailed};
  EXPECT_EQ(session.Points(), expected);
  const auto save = session.OpenSave();
  EXPECT_EQ(save->GetString("Item_Gold"), "12");  // 101 - 100 for the revive + the run's 11
  EXPECT_EQ(save->GetInt("LevelState_2"), 1);     // still open, not complete
  EXPECT_FALSE(save->HasKey("LevelState_3"));
  EXPECT_EQ(save->GetInt("CurrLevel"), 2);
  EXPECT_EQ(save->GetInt("SelectLevelId"), 2);
  EXPECT_EQ(save->GetString("Item_GameTotal"), "1");  // a revive goes on with the same run
}

TEST(DeathSession, AWatchedVideoRevivesTheBallAndTheRunGoesOnToTheEnd) {
  GameSession session;
  SeedPlayer(session, "");
  const SessionRun run = session.Play(kToFirstDeath +
                                      "click BtnAD\n"
                                      "bot play\n"  // from the revive on it plays to win
                                      "wait 4.5\n"
                                      "expect view Restart\n"
                                      "expect active PicTitle\n"
                                      "expect text TextNum 4\n"  // the countdown stands still under the video
                                      "waitfor 1 active PicTitleLive\n"
                                      "waitfor 2 noview Restart\n"
                                      "expect state Gameing\n"
                                      "expect view BattleUI\n"
                                      "waitfor 30 view GameResult\n"
                                      "expect active GroupNormalComplete\n"
                                      "expect text lblLevelProgress 100\n"
                                      "expect pref LevelState_2 2\n"
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  const std::vector<SessionPoint> expected = {
      kStart, kEnter, kVideoClick, kVideoShow, kVideoComplete, kVideoClose, {"completeLevel", "2"}};
  EXPECT_EQ(session.Points(), expected);
  const auto save = session.OpenSave();
  EXPECT_EQ(save->GetInt("CurrLevel"), 3);
  EXPECT_EQ(save->GetInt("LevelState_3"), 1);
  EXPECT_FALSE(save->HasKey("Item_Gold"));  // the revive cost nothing, and the result screen paid nothing yet
  EXPECT_EQ(save->GetString("Item_GameTotal"), "1");
}

TEST(DeathSession, AVideoClosedEarlyPaysNothingAndTheCountdownGoesOn) {
  GameSession session;
  SeedPlayer(session, "");
  const SessionRun run = session.Play(kToFirstDeath +
                                      "click BtnAD\n"
                                      "wait 2\n"
                                      "expect text TextNum 4\n"  // stands still under the video
                                      "back\n"                   // Escape closes it before its reward
                                      "wait 1.2\n"
                                      "expect text TextNum 3\n"  // and runs on
                                      "expect active PicTitle\n"
                                      "waitfor 5 active PicTitleDie\n"
                                      "waitfor 2 view GameResult\n"
                                      "expect active GroupNormalFail\n"
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  const std::vector<SessionPoint> expected = {kStart, kEnter, kVideoClick, kVideoShow, kVideoClose, kFailed};
  EXPECT_EQ(session.Points(), expected);
}

TEST(DeathSession, WithNoVideoTheTipShowsAndTheCountdownRunsOutToAFailedRun) {
  GameSession session;
  SeedPlayer(session, "");
  const SessionRun run = session.Play(kToFirstDeath +
                                      "click BtnAD\n"
                                      "expect view PopupBoxTipUI\n"
                                      "expect text lblText No video available right now\n"
                                      "expect view Restart\n"
                                      "expect active PicTitle\n"
                                      "wait 1\n"
                                      "expect text TextNum 3\n"  // the countdown goes on
                                      "waitfor 5 active PicTitleDie\n"
                                      "expect state Gameing\n"
                                      "waitfor 2 view GameResult\n"
                                      "expect state End\n"
                                      "expect active GroupNormalFail\n"
                                      "expect text lblLevelProgress 44\n"  // the height where the ball died
                                      "expect text lblAddGold +11\n"
                                      "quit\n",
                                      {"--ads", "never"});
  EXPECT_SESSION_OK(run);
  const std::vector<SessionPoint> expected = {kStart, kEnter, kVideoClick, kFailed};
  EXPECT_EQ(session.Points(), expected);
  EXPECT_EQ(session.OpenSave()->GetInt("LevelState_2"), 1);
}

}  // namespace
