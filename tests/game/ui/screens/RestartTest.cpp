// The revive screen: countdown, labels and fill, the gold price, giving up, and a
// video reward that arrives too late.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "support/RecordingAudio.h"

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameConfig.h"
#include "game/ui/screens/Restart.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class RestartTest : public ScreensTest {
 protected:
  Restart& Open() { return *ui().Open<Restart>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

TEST_F(RestartTest, CountdownLabelsFillAndTimeOut) {
  Restart& r = Open();
  EXPECT_EQ(r.animator->currentState(), "RestartOpen");
  EXPECT_EQ(Text(r.lblGold), "100");
  EXPECT_TRUE(r.objTimeing->activeSelf());
  EXPECT_EQ(r.aniTimeing->currentState(), "waitdie");
  Frames(1);
  EXPECT_EQ(Text(r.lblTime), "4");
  EXPECT_NEAR(r.picProgress->fillAmount(), kFrame / 5, 1e-4);
  Frames(150);
  EXPECT_NEAR(r.picProgress->fillAmount(), 151 * kFrame / 5, 1e-3);
  EXPECT_EQ(Text(r.lblTime), "2");
  Frames(148);
  EXPECT_EQ(Text(r.lblTime), "0");
  EXPECT_EQ(r.TimeState(), 1);
  Frames(2);
  EXPECT_EQ(r.TimeState(), 3);
  EXPECT_TRUE(r.objTimeOver->activeSelf());
  EXPECT_EQ(r.aniTimeOver->currentState(), "DIE");
  EXPECT_EQ(r.animator->currentState(), "RestartClose");
  Run(1.6f);
  EXPECT_TRUE(host->states.empty());
  Run(0.1f);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::End});
  EXPECT_FALSE(r.gameObject().activeSelf());
}

TEST_F(RestartTest, GivingUpStopsTheCountdownAtOnce) {
  Restart& r = Open();
  Frames(30);
  const std::string shown = Text(r.lblTime);
  const float fill = r.picProgress->fillAmount();
  Click(r.btnClose);
  EXPECT_EQ(r.TimeState(), 3);
  Frames(60);
  EXPECT_EQ(Text(r.lblTime), shown);
  EXPECT_FLOAT_EQ(r.picProgress->fillAmount(), fill);
  Run(1.7f);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::End});
  EXPECT_TRUE(host->calls.empty());
}

// With the game's clock stopped (the run paused, a video showing) the countdown keeps
// its second and its fill, ticks no more, and never runs out.
TEST_F(RestartTest, FramesWithoutGameTimeNeitherCountNorTick) {
  RecordingAudio audio;
  Restart& r = Open();
  Frames(70);
  const std::string shown = Text(r.lblTime);
  const float fill = r.picProgress->fillAmount();
  engine::Time::SetTimeScale(0);
  audio.Clear();
  Frames(600);
  EXPECT_EQ(audio.Plays("RestartTime"), 0);
  EXPECT_EQ(Text(r.lblTime), shown);
  EXPECT_FLOAT_EQ(r.picProgress->fillAmount(), fill);
  EXPECT_EQ(r.TimeState(), 1);
  engine::Time::SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(audio.Plays("RestartTime"), 1);
  EXPECT_GT(r.picProgress->fillAmount(), fill);
}

// With no video to be had the video revive looks unavailable (faded, crossed), and so
// does the gold revive while the gold is not more than its price; each comes back the
// moment it can be had.
TEST_F(RestartTest, EachReviveLooksUnavailableWhileItCannotBeHad) {
  struct Case {
    const char* button;
    const char* badge;
    std::function<void(bool)> have;
  };
  const Case cases[] = {{"BtnAD", "NoVideo", [&](bool yes) { host->videoReady = yes; }},
                        {"BtnGold", "NoGold", [&](bool yes) { host->gold = yes ? 101 : 100; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    c.have(false);
    Restart& r = Open();
    Frames(1);
    engine::Transform* button = r.transform().Find(std::string("panel/") + c.button);
    ASSERT_NE(button, nullptr);
    const auto* group = button->gameObject().GetComponent<engine::CanvasGroup>();
    engine::Transform* badge = button->Find(c.badge);
    ASSERT_TRUE(group && badge);
    EXPECT_LT(group->alpha, 1);
    EXPECT_TRUE(badge->gameObject().activeSelf());
    c.have(true);
    Frames(1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    ui().Close<Restart>(nullptr, 0);
    Run(1.7f);
  }
}

TEST_F(RestartTest, GoldReviveNeedsMoreThanAHundred) {
  host->gold = 100;
  Restart& r = Open();
  Click(r.btnGold);
  EXPECT_EQ(host->tips, std::vector<std::string>{GameConfig::ShortageOfGold});
  EXPECT_EQ(host->gold, 100);
  EXPECT_EQ(r.TimeState(), 1);

  host->gold = 101;
  Click(r.btnGold);
  EXPECT_EQ(host->gold, 1);
  EXPECT_EQ(r.TimeState(), 2);
  EXPECT_EQ(r.aniRestart->currentState(), "Nodie");
  Run(1.7f);
  EXPECT_EQ(host->calls, std::vector<std::string>{"Restart"});
  EXPECT_TRUE(host->states.empty());
}

TEST_F(RestartTest, VideoRevivesDuringTheCountdown) {
  Restart& r = Open();
  Click(r.btnRestart);
  EXPECT_EQ(host->videos, std::vector<ScreenVideo>{ScreenVideo::ReStartGame});
  Frames(60);  // the countdown goes on while the video plays
  host->WatchVideo();
  EXPECT_EQ(r.TimeState(), 2);
  Run(1.7f);
  EXPECT_EQ(host->calls, std::vector<std::string>{"Restart"});
}

// A reward arriving after the countdown ended would revive the ball in place of
// ending the run, or under the result screen; it is ignored.
TEST_F(RestartTest, LateVideoRewardIsIgnored) {
  Restart& r = Open();
  Click(r.btnRestart);
  Frames(302);
  ASSERT_EQ(r.TimeState(), 3);
  host->WatchVideo();  // while the dead-state close is pending
  EXPECT_EQ(r.TimeState(), 3);
  Run(1.7f);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::End});
  EXPECT_TRUE(host->calls.empty());

  Click(r.btnRestart);  // the screen is gone; a reward now changes nothing either
  host->WatchVideo();
  Run(1.7f);
  EXPECT_TRUE(host->calls.empty());
}

}  // namespace
