/*
 * Tests the path of an ad request from SDKManager or a screen, through the IronSourceSDK adapter,
 * to the network, and the way reports come back as rewards and logged points. FakeAdNetwork
 * records the requests and lets a test play the network's side by calling the listener. The
 * adapter holds one current request, so much of the testing is about which callback a late or
 * repeated report reaches. The host records the points, and their order is part of what is
 * checked.
 */
#include "game/sdk/IronSourceSDK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Label.h"
#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/data/DataTestSupport.h"
#include "game/sdk/FakeAdNetwork.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/popups/PopupBoxTipUI.h"
#include "game/ui/host/GameScreenHost.h"
#include "game/ui/views/UIManager.h"

namespace {

class IronSourceSDKTest : public DataTest {
 protected:
  IronSourceSDKTest() {
    auto n = std::make_unique<FakeAdNetwork>();
    // InstallAds takes ownership, so a plain pointer is kept for the tests to reach the fake.
    // Installing comes before Init, because Init passes the key to the installed network and
    // registers the listener.
    ads = n.get();
    engine::InstallAds(std::move(n));
    adapter = &IronSourceSDK::Instance();
    adapter->Init();
    SDKManager::showTip = [](const std::string& id) { PopupBoxManager::ShowTip(id); };  // as the game wires it
  }
  std::vector<std::string> Keys() const { return host->Keys(); }

  // As a member it is constructed before the constructor body runs, so the log output of the setup
  // is captured too.
  engine::log::Capture quiet;
  FakeAdNetwork* ads = nullptr;
  IronSourceSDK* adapter = nullptr;
};

TEST_F(IronSourceSDKTest, InitHandsTheBuildKeyToTheNetworkAndListens) {
  EXPECT_EQ(ads->calls, std::vector<std::string>{"init " CC_AD_APP_KEY});
  EXPECT_EQ(adapter->YOUR_APP_KEY.size(), 8u);
  EXPECT_EQ(ads->rewardedVideoListener(), adapter);
}

TEST_F(IronSourceSDKTest, NoVideoReadyLogsTheClickShowsTheTipAndNeverRewards) {
  UIManager::getInstance().SetUIRoot(&engine::CreateGameObject("UIRoot").transform());

  ads->ready = false;
  int rewards = 0;
  SDKManager::ShowVideo(ADTrigger::ReStartGame, [&] { ++rewards; });
  // The click is logged even though no video is ready; the missing Show point tells the two
  // outcomes apart.
  EXPECT_EQ(Keys(), std::vector<std::string>{"ReStartGame_Click"});
  PopupBoxTipUI* tip = PopupBoxManager::getInstance()._popupBoxTips.Get();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->lblText->text(), "NoVido");
  EXPECT_EQ(ads->calls.size(), 1u);  // init only: nothing shown
  // A reward report with no video shown must find no callback waiting, so the refused request may
  // not leave its own behind.
  ads->rewardedVideoListener()->OnRewardedVideoAdRewarded("ReStartGame");
  EXPECT_EQ(rewards, 0);
}

TEST_F(IronSourceSDKTest, ATipThatCannotBeShownIsLoggedAndThePressEnds) {
  engine::Assets::SetRoot(CC_TEST_FIXTURES "/templates");  // no pop-up templates here
  ads->ready = false;
  engine::log::Capture log;
  // With no template to load, the tip fails; the failure has to end as a log line and not reach
  // the button press as an exception.
  EXPECT_NO_THROW(SDKManager::ShowVideo(ADTrigger::GetActor, [] {}));
  EXPECT_TRUE(log.ContainsSubstring("tip NoVido not shown"));
  EXPECT_EQ(Keys(), std::vector<std::string>{"GetActor_Click"});
}

TEST_F(IronSourceSDKTest, WatchedVideoRewardsOnceAndLogsShowCompleteFailInOrder) {
  int rewards = 0;
  SDKManager::ShowVideo(ADTrigger::GetShopGold, [&] { ++rewards; });
  EXPECT_EQ(ads->calls.back(), "show GetShopGold");
  ads->Watch("GetShopGold");
  EXPECT_EQ(rewards, 1);
  // Fail also follows a video watched to the end: it is logged on the close report, which Watch
  // sends last. A Fail point alone therefore does not mean that the reward was missed.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"GetShopGold_Click", "GetShopGold_Show", "GetShopGold_Complete",
                                              "GetShopGold_Fail"}));
  for (const auto& p : host->points) EXPECT_EQ(p.value, std::nullopt) << p.key;  // points carry no value
}

TEST_F(IronSourceSDKTest, ScreenVideoButtonsAskForTheirOwnPlacement) {
  const std::pair<ScreenVideo, const char*> cases[] = {{ScreenVideo::GameResult, "GameResult"},
                                                       {ScreenVideo::ReStartGame, "ReStartGame"},
                                                       {ScreenVideo::GetShopGold, "GetShopGold"},
                                                       {ScreenVideo::GetActor, "GetActor"},
                                                       {ScreenVideo::BoxReward, "BoxReward"}};
  GameScreenHost screens;
  for (const auto& [video, placement] : cases) {
    int rewards = 0;
    screens.ShowVideo(video, [&] { ++rewards; });
    EXPECT_EQ(ads->calls.back(), std::string("show ") + placement);
    ads->Watch(placement);
    EXPECT_EQ(rewards, 1) << placement;
  }
}

TEST_F(IronSourceSDKTest, SecondRequestRewardsOnceAndTheFirstNeverAgain) {
  int revives = 0, boxes = 0;
  SDKManager::ShowVideo(ADTrigger::ReStartGame, [&] { ++revives; });
  ads->Watch("ReStartGame");
  SDKManager::ShowVideo(ADTrigger::BoxReward, [&] { ++boxes; });
  ads->Watch("BoxReward");
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(host->points.back().key, "BoxReward_Fail");
}

TEST_F(IronSourceSDKTest, ReplacedRequestHearsNothingMore) {
  int first = 0, second = 0;
  SDKManager::ShowVideo(ADTrigger::GameResult, [&] { ++first; });
  SDKManager::ShowVideo(ADTrigger::GetActor, [&] { ++second; });  // before the first reported anything
  // The report names the first placement, yet the second callback is paid: the latest request
  // decides, not the name in the report.
  ads->Watch("GameResult");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(host->points.back().key, "GetActor_Fail");
}

TEST_F(IronSourceSDKTest, ShowFailedAndEarlyCloseLogFailWithoutReward) {
  int rewards = 0;
  SDKManager::ShowVideo(ADTrigger::GameResult, [&] { ++rewards; });
  // This video was never reported as opened and still has a Show point below, so Show is logged
  // for the request and not for the opening.
  ads->rewardedVideoListener()->OnRewardedVideoAdShowFailed("no fill");
  SDKManager::ShowVideo(ADTrigger::GameResult, [&] { ++rewards; });
  ads->rewardedVideoListener()->OnRewardedVideoAdOpened();
  ads->rewardedVideoListener()->OnRewardedVideoAdClosed();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"GameResult_Click", "GameResult_Show", "GameResult_Fail",
                                              "GameResult_Click", "GameResult_Show", "GameResult_Fail"}));
}

TEST_F(IronSourceSDKTest, RewardMayAskForTheNextVideo) {
  int rewards = 0;
  // The callback replaces the current request while its own reward is being handled. The adapter
  // must not clear the request after calling it, or the new one would be lost. Adding 1 and then
  // 10 shows who ran: 11 means one call of each, while 2 would mean the first ran twice.
  SDKManager::ShowVideo(ADTrigger::ReStartGame, [&] {
    ++rewards;
    SDKManager::ShowVideo(ADTrigger::BoxReward, [&] { rewards += 10; });
  });
  ads->rewardedVideoListener()->OnRewardedVideoAdRewarded("ReStartGame");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(adapter->CurrentTrigger(), "BoxReward");
  ads->rewardedVideoListener()->OnRewardedVideoAdRewarded("BoxReward");
  EXPECT_EQ(rewards, 11);
}

TEST_F(IronSourceSDKTest, PauseIsForwardedUntilTheAdapterIsDestroyed) {
  EventManager::Call(EventNames::APPLICATION_PAUSE, true);
  EventManager::Call(EventNames::APPLICATION_PAUSE, false);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"init " CC_AD_APP_KEY, "pause true", "pause false"}));

  // Destroying the adapter has to remove both links to it, the pause subscription and the
  // network's listener, since either would otherwise call into a dead object.
  engine.DestroyImmediate(adapter->gameObject());
  EXPECT_FALSE(EventManager::HasKey(EventNames::APPLICATION_PAUSE));
  EXPECT_EQ(ads->rewardedVideoListener(), nullptr);
}

TEST_F(IronSourceSDKTest, InterstitialAndBannerAreForwarded) {
  // The first call leaves no entry, so the single showInterstitial below comes from the second.
  SDKManager::ShowInsertVideo();  // none ready: nothing shown
  ads->interstitialReady = true;
  SDKManager::ShowInsertVideo();
  SDKManager::LoadInsertVideo();
  SDKManager::ShowBanner(true);
  SDKManager::ShowBanner(false);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"init " CC_AD_APP_KEY, "showInterstitial", "loadInterstitial",
                                                  "banner BOTTOM", "hideBanner"}));
}

// The names matter outside the code: they are sent to the network as placements and begin the
// logged keys, as in ReStartGame_Click. Renaming an enumerator must not change them unnoticed.
TEST(SDKManagerNames, PlacementNamesAreTheEnumerationNames) {
  const std::vector<std::pair<ADTrigger, std::string>> cases{
      {ADTrigger::InsertVideo, "InsertVideo"}, {ADTrigger::GameResult, "GameResult"},
      {ADTrigger::ReStartGame, "ReStartGame"}, {ADTrigger::GetActor, "GetActor"},
      {ADTrigger::GetShopGold, "GetShopGold"}, {ADTrigger::BoxReward, "BoxReward"}};
  for (const auto& [trigger, name] : cases) {
    EXPECT_EQ(SDKManager::GetTriggerName(trigger), name);
    EXPECT_TRUE(SDKManager::IsEnabledAd(trigger));
  }
}

}  // namespace
