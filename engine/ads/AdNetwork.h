#pragma once
// What the game asks of an ad-mediation network: rewarded videos by placement,
// interstitials, a banner and the application's pause state. The network reports a
// rewarded video's moments to one listener, always on the main thread (between or
// inside frames, never from another thread).
#include <memory>
#include <string>

namespace engine {

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoAdOpened() {}
  virtual void OnRewardedVideoAdClosed() {}
  virtual void OnRewardedVideoAdStarted() {}
  virtual void OnRewardedVideoAdEnded() {}
  virtual void OnRewardedVideoAdRewarded(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoAdShowFailed(const std::string& /*error*/) {}
  virtual void OnRewardedVideoAdClicked(const std::string& /*placement*/) {}
};

enum class BannerSize { BANNER };
enum class BannerPosition { TOP, BOTTOM };

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The application key enables every ad unit of the account.
  virtual void Init(const std::string& appKey) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  // Not owned; null stops the reports. The listener clears itself before it dies.
  void SetRewardedVideoListener(RewardedVideoListener* listener) { listener_ = listener; }
  RewardedVideoListener* rewardedVideoListener() const { return listener_; }

 private:
  RewardedVideoListener* listener_ = nullptr;
};

// The installed network. The default has no ads at all: nothing is ever ready.
AdNetwork& Ads();
void InstallAds(std::unique_ptr<AdNetwork> network);  // nullptr restores the default

}  // namespace engine
