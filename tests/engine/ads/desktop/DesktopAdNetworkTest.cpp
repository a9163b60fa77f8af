/*
 * Checks rewarded video ads on desktop by stepping an engine 60 frames per simulated second and
 * comparing the ordered list of listener callbacks. The fixture's network has a video ready, draws
 * nothing and plays for 5 seconds; tests that need an empty or drawn network build their own on
 * the same recorder. A typical test shows a video, runs frames to just before or after a turning
 * point, then reads the events and the network's state. Nothing ends without frames, so each wait
 * or close request is followed by a run.
 */
#include "engine/ads/desktop/DesktopAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Turns callbacks into short words in arrival order, so one vector comparison checks both which
// came and when. The placement is kept for the reward only, and the failure text is dropped.
class Recorder final : public RewardedVideoListener {
 public:
  void OnRewardedVideoAdOpened() override { events.push_back("opened"); }
  void OnRewardedVideoAdClosed() override { events.push_back("closed"); }
  void OnRewardedVideoAdStarted() override { events.push_back("started"); }
  void OnRewardedVideoAdEnded() override { events.push_back("ended"); }
  void OnRewardedVideoAdRewarded(const std::string& placement) override { events.push_back("rewarded " + placement); }
  void OnRewardedVideoAdShowFailed(const std::string&) override { events.push_back("failed"); }
  std::vector<std::string> events;
};

class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { ads.SetRewardedVideoListener(&recorder); }
  // 60 frames a second for `seconds`.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 4.9 seconds become 294 steps, where cutting off a
    // product slightly under 294 would lose one.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Step(1.0f / 60);
  }

  Engine engine;
  Recorder recorder;
  // Ready to show, not drawn, 5 seconds long. It comes after the recorder, so it is destroyed
  // first and its listener outlives it.
  DesktopAdNetwork ads{true, false, 5};
};

TEST_F(DesktopAdNetworkTest, WatchedVideoRaisesTheRealSequenceAfterItsDuration) {
  ads.ShowRewardedVideo("BoxReward");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "started"}));
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // being watched
  // 294 frames stop just short of the 5 seconds; the 12 frames that follow reach 5.1 and cross the
  // end.
  Run(4.9f);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(recorder.events.size(), 2u);
  Run(0.2f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "started", "ended", "rewarded BoxReward", "closed"}));
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(DesktopAdNetworkTest, ClosedEarlyRaisesClosedWithoutReward) {
  ads.ShowRewardedVideo("ReStartGame");
  Run(1);
  ads.RequestClose();
  Run(0.1f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "started", "closed"}));
  // Ten more seconds go well past the full length, so a late "ended" or reward would show up as a
  // fourth event.
  Run(10);
  EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(DesktopAdNetworkTest, TimeScaleAndPauseDoNotShortenTheVideo) {
  Time::SetTimeScale(0);  // a paused game still lets the video run in real time
  ads.ShowRewardedVideo("GetActor");
  ads.OnApplicationPause(true);
  // Twice the video's length passes while paused and it still shows, so paused frames don't count
  // towards its 5 seconds.
  Run(10);
  EXPECT_TRUE(ads.showing());
  ads.OnApplicationPause(false);
  Run(5.1f);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(recorder.events.back(), "closed");
}

TEST_F(DesktopAdNetworkTest, TheGameClockStandsStillWhileAVideoShowsHoweverItEnds) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Time::SetTimeScale(0.5f);
    ads.ShowRewardedVideo("ReStartGame");
    const double gameTime = Time::time();
    // Watched runs 4.9 seconds and then 0.2, which crosses the natural end. Closed early runs 1
    // second and ends by request. Game time must not move in either case until the video is gone.
    Run(watched ? 4.9f : 1);
    EXPECT_EQ(Time::time(), gameTime);
    if (!watched) ads.RequestClose();
    Run(0.2f);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_GT(Time::time(), gameTime);
  }
  Time::SetTimeScale(0.25f);
  {
    // Leaving the block destroys the network while its video still shows and no frame runs, so the
    // destructor itself has to bring back the scale of 0.25.
    DesktopAdNetwork replaced{true, false};
    replaced.ShowRewardedVideo("ReStartGame");
  }
  EXPECT_EQ(Time::timeScale(), 0.25f);
}

TEST_F(DesktopAdNetworkTest, NothingReadyOrAlreadyShowingFailsTheShow) {
  DesktopAdNetwork never{false, false};
  never.SetRewardedVideoListener(&recorder);
  EXPECT_FALSE(never.IsRewardedVideoAvailable());
  never.ShowRewardedVideo("GameResult");
  ads.ShowRewardedVideo("GameResult");
  ads.ShowRewardedVideo("GameResult");
  // The first "failed" comes from the network with nothing ready, the last from the second show on
  // `ads`, which leaves the running video without an extra "opened" or "closed".
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed", "opened", "started", "failed"}));
}

TEST_F(DesktopAdNetworkTest, TheDrawnVideoCoversTheUiAndItsCloseButtonEndsIt) {
  InputSystem input;
  engine.SetStage(StageSlot::Input, &input);
  Screen::SetSize(720, 1280);
  CreateGameObject("EventSystem").AddComponent<EventSystem>();
  DesktopAdNetwork drawn{true, true};
  drawn.SetRewardedVideoListener(&recorder);
  drawn.ShowRewardedVideo("GetShopGold");
  ASSERT_NE(drawn.videoObject(), nullptr);
  EXPECT_TRUE(drawn.videoObject()->activeSelf());
  EXPECT_TRUE(EventSystem::IsPointOverUi({360, 640}));  // gameplay leaves taps on it alone

  Run(1.2f);
  auto* countdown = drawn.videoObject()->transform().Find("Panel/Countdown")->gameObject().GetComponent<Label>();
  // 1.2 seconds in, a 5 second video has 3.8 left, which the label shows rounded up to 4.
  EXPECT_EQ(countdown->text(), "Reward in 4 s");
  Input::InjectTap({360, 640});  // the middle of the video does nothing
  Run(0.5f);
  EXPECT_TRUE(drawn.showing());

  auto* close = drawn.videoObject()->transform().Find("Panel/Close")->gameObject().GetComponent<RectTransform>();
  // The tap is aimed through the button's own rectangle, so the test doesn't depend on where the
  // layout puts it.
  Input::InjectTap(close->ScreenCenter());
  Run(0.1f);
  EXPECT_FALSE(drawn.showing());
  EXPECT_FALSE(drawn.videoObject()->activeSelf());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "started", "closed"}));
  EXPECT_FALSE(EventSystem::IsPointOverUi({360, 640}));
  // `input` is local and dies with this test body, while the fixture's engine lives on, so the
  // engine must let go of it first.
  engine.SetStage(StageSlot::Input, nullptr);
}

TEST_F(DesktopAdNetworkTest, HeadlessVideoBuildsNothing) {
  ads.ShowRewardedVideo("GetShopGold");
  EXPECT_EQ(ads.videoObject(), nullptr);
}

}  // namespace
}  // namespace engine
