// Endless runs from the main screen's endless tab to the result, and the best score
// they leave behind. With --seed 1 the run's seed and so its course are always the
// same: the bot missing from score 5 on dies at 5, having picked up 10 coins.
#include <gtest/gtest.h>

#include "tests/e2e/GameSession.h"

namespace {

const std::string kEndlessTab = "click Button3/picBg\nwait 0.3\n";

// From the endless panel through a run that dies at score 5, up to the revive offer.
const std::string kRunToTheReviveOffer = "click btnPlay\n"
                                         "waitfor 1 state Gameing\n"
                                         "expect view BattleUI\n"
                                         "expect active GroupScore\n"
                                         "expect text lblScoreValue 0\n"
                                         "bot play\n"
                                         "waitfor 30 text lblScoreValue 5\n"
                                         "bot miss\n"
                                         "waitfor 10 view Restart\n"
                                         "expect text lblScoreValue 5\n";

// The result screen of that run.
const std::string kResult =
    "expect state End\n"
    "expect text lblScore 5\n"
    "expect text lblAddGold +10\n"
    "expect active btnAgain\n"
    "expect noactive btnNext\n";

class EndlessSession : public ::testing::Test {
 protected:
  void SetUp() override { session.OpenSave()->SetInt("NewUserGuide", 0); }
  GameSession session;
};

TEST_F(EndlessSession, ABestScoreTheRunDoesNotBeatStaysAndAgainStartsANewRun) {
  session.OpenSave()->SetString("EndLessBestScore", "100");
  const SessionRun run = session.Play(kPastTheCover + kEndlessTab + "expect text lblBestValue 100\n" +
                                      kRunToTheReviveOffer +
                                      "click BtnClose\n"  // give up
                                      "expect state Gameing\n"
                                      "waitfor 2 view GameResult\n" +
                                      kResult +
                                      "expect text lblBestScore 100\n"
                                      "expect noactive picNewBest\n"
                                      "expect pref EndLessBestScore 100\n"
                                      "click btnAgain\n"
                                      "waitfor 2 state Gameing\n"
                                      "expect active GroupScore\n"
                                      "expect text lblScoreValue 0\n"
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "enterEndless", "enterEndless"}));
  const auto save = session.OpenSave();
  EXPECT_EQ(save->GetString("EndLessBestScore"), "100");
  EXPECT_EQ(save->GetString("Item_GameTotal"), "2");
  EXPECT_EQ(save->GetString("Item_Gold"), "10");  // Again pays the coins of the run
}

TEST_F(EndlessSession, ALowerBestIsReplacedByTheRunsScoreShownOnTheEndlessPanelAfterARestart) {
  session.OpenSave()->SetString("EndLessBestScore", "4");
  const SessionRun run = session.Play(kPastTheCover + kEndlessTab + "expect text lblBestValue 4\n" +
                                      kRunToTheReviveOffer +
                                      "waitfor 8 noview Restart\n"  // the countdown runs out
                                      "waitfor 1 view GameResult\n" +
                                      kResult +
                                      "expect text lblBestScore 5\n"
                                      "expect active picNewBest\n"  // the run beat the best before it
                                      "expect pref EndLessBestScore 5\n"
                                      "click btnBack\n"
                                      "waitfor 2 view Main\n"
                                      "expect state Ready\n"
                                      "expect active Map\n" +  // back on the level map
                                      kEndlessTab + "expect text lblBestValue 5\n" +
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "enterEndless"}));
  EXPECT_EQ(session.OpenSave()->GetString("EndLessBestScore"), "5");

  EXPECT_SESSION_OK(session.Play(kPastTheCover + kEndlessTab + "expect text lblBestValue 5\nquit\n"));
}

}  // namespace
