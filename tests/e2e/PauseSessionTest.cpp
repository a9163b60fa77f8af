// A run holds while the player is away: the window losing its focus, or the pause
// button, stops the revive countdown on its second until the pause card's resume; and
// a tap while the skin's entrance plays fires the ball as soon as it is ready.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameSession.h"

namespace {

void SeedPlayer(GameSession& session) {
  const auto save = session.OpenSave();
  save->SetInt("NewUserGuide", 0);
  save->SetInt("CurrLevel", 2);
  save->SetInt("LevelState_1", 2);
  save->SetInt("LevelState_2", 1);
}

// Level 2 with the bot firing deadly shots, until the revive offer shows 3 (3.8 s left).
const std::string kToTheCountdown = kPastTheCover +
                                    "click Level2/picBG\n"
                                    "waitfor 1 state Gameing\n"
                                    "bot miss\n"
                                    "waitfor 30 view Restart\n"
                                    "bot off\n"
                                    "wait 1.2\n"
                                    "expect text TextNum 3\n";

// Away for 5 s: on return the card is up, the countdown shows the same second and the
// run is still on; after the resume the countdown runs out as it would have.
const std::string kHeldAndResumed =
    "expect view PauseUI\n"
    "expect text TextNum 3\n"
    "expect state Gameing\n"
    "expect noview GameResult\n"
    "wait 1\n"
    "expect text TextNum 3\n"  // coming back alone does not resume
    "click btnResume\n"
    "waitfor 1 noview PauseUI\n"
    "expect text TextNum 3\n"
    "waitfor 6 state End\n"
    "expect view GameResult\n"
    "quit\n";

TEST(PauseSession, FocusLostDuringTheReviveCountdownHoldsItUntilResumed) {
  GameSession session;
  SeedPlayer(session);
  EXPECT_SESSION_OK(session.Play(kToTheCountdown + "unfocus 5\n" + kHeldAndResumed));
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "enterlevel", "faildLevel"}));
}

TEST(PauseSession, ThePauseButtonHoldsTheReviveCountdownUntilResumed) {
  GameSession session;
  SeedPlayer(session);
  EXPECT_SESSION_OK(session.Play(kToTheCountdown + "pause\nwait 5\n" + kHeldAndResumed));
}

// Home from the pause card: the run counts as failed (logged once), no result opens and
// nothing pays.
TEST(PauseSession, ThePauseCardsWayHomeGivesTheRunUpWithoutAResult) {
  GameSession session;
  SeedPlayer(session);
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                 "click Level2/picBG\n"
                                 "waitfor 1 state Gameing\n"
                                 "wait 2\n"
                                 "pause\n"
                                 "waitfor 1 view PauseUI\n"
                                 "click btnHome\n"
                                 "waitfor 1 view Main\n"
                                 "expect state Ready\n"
                                 "waitfor 1 noview BattleUI\n"
                                 "expect noview PauseUI\n"
                                 "wait 3\n"
                                 "expect noview GameResult\n"
                                 "quit\n"));
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "enterlevel", "faildLevel"}));
}

TEST(PauseSession, ATapHalfASecondIntoALevelFiresTheBallOnceItIsReady) {
  GameSession session;
  SeedPlayer(session);
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                 "click Level2/picBG\n"
                                 "waitfor 1 state Gameing\n"
                                 "wait 0.5\n"
                                 "tap 360 900\n"
                                 "expect noflying\n"  // the entrance still plays
                                 "waitfor 1.5 flying\n"
                                 "quit\n"));
}

}  // namespace
