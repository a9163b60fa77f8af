#pragma once
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

// Answers from the test and records what the adapter asked for.
class FakeAdNetwork final : public engine::AdNetwork {
 public:
  void Init(const std::string& appKey) override { calls.push_back("init " + appKey); }
  bool IsRewardedVideoAvailable() override { return ready; }
  void ShowRewardedVideo(const std::string& placement) override { calls.push_back("show " + placement); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("showInterstitial"); }
  void LoadInterstitial() override { calls.push_back("loadInterstitial"); }
  void LoadBanner(engine::BannerSize, engine::BannerPosition position) override {
    calls.push_back(position == engine::BannerPosition::BOTTOM ? "banner BOTTOM" : "banner TOP");
  }
  void HideBanner() override { calls.push_back("hideBanner"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause true" : "pause false"); }

  // The network's reports of a video watched to the end and then closed.
  void Watch(const std::string& placement) {
    // The adapter must have registered as listener before this. The reward is reported ahead of
    // the close, so a close handler runs when the reward has already been given.
    auto* l = rewardedVideoListener();
    l->OnRewardedVideoAdOpened();
    l->OnRewardedVideoAdStarted();
    l->OnRewardedVideoAdEnded();
    l->OnRewardedVideoAdRewarded(placement);
    l->OnRewardedVideoAdClosed();
  }

  bool ready = true;
  bool interstitialReady = false;
  std::vector<std::string> calls;
};
