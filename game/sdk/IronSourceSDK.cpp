/*
 * Stands between the game and the ad network: it passes show and load calls on and turns the
 * network's callbacks into game events and analytics points. Init must come first, since it
 * registers this object as the listener for rewarded videos. ShowReward then stores the request in
 * adsEntity, and the later callbacks act on whatever request is stored there at that moment.
 */
#include "game/sdk/IronSourceSDK.h"

#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/sdk/SDKManager.h"

IronSourceSDK::IronSourceSDK() : YOUR_APP_KEY(CC_AD_APP_KEY) {}

IronSourceSDK::~IronSourceSDK() { Unsubscribe(); }

void IronSourceSDK::Init() {
  // The flag keeps a repeated Init from adding the pause handler twice.
  if (!subscribed) EventManager::Add(EventNames::APPLICATION_PAUSE, PauseHandler());
  subscribed = true;
  // Set before the network starts, so that events raised during its start already have a listener.
  engine::Ads().SetRewardedVideoListener(this);
  engine::Ads().Init(YOUR_APP_KEY);
}

void IronSourceSDK::ShowReward(const std::string& aDTrigger, std::function<void()> CallBack) {
  // Replaced before anything is shown, so the request it replaces hears nothing more.
  adsEntity = std::make_shared<AdsEntity>(aDTrigger, std::move(CallBack));
  // With no video ready the call ends without a _Show point, though the previous request has
  // already been replaced.
  if (!IsRewardedVideoAvailable()) return;
  SDKManager::LogEvent(aDTrigger + "_Show", "");
  engine::Ads().ShowRewardedVideo(aDTrigger);
}

bool IronSourceSDK::IsRewardedVideoAvailable() const { return engine::Ads().IsRewardedVideoAvailable(); }

void IronSourceSDK::ShowInsertVideo() {
  if (IsInterstitialReady()) engine::Ads().ShowInterstitial();
}

bool IronSourceSDK::IsInterstitialReady() const { return engine::Ads().IsInterstitialReady(); }

void IronSourceSDK::LoadInterstitialVideo() { engine::Ads().LoadInterstitial(); }

void IronSourceSDK::ShowBanner(bool isShow) {
  if (isShow)
    engine::Ads().LoadBanner(engine::BannerSize::BANNER, engine::BannerPosition::BOTTOM);
  else
    engine::Ads().HideBanner();
}

// Only a payload of exactly bool is forwarded; an int of 1 is logged and ignored.
void IronSourceSDK::APPLICATION_PAUSE(const std::any& o) {
  const bool* paused = std::any_cast<bool>(&o);
  if (!paused) {
    engine::log::Warning("[IronSourceSDK] APPLICATION_PAUSE without a bool payload ignored");
    return;
  }
  engine::Ads().OnApplicationPause(*paused);
}

void IronSourceSDK::OnDestroy() { Unsubscribe(); }

// Runs from both OnDestroy and the destructor, so it has to bear a second call: the flag is down
// by then. The handler is built anew, so removal relies on it comparing equal to the one added.
// The listener is cleared only if it is still this object, which leaves another one's registration
// alone.
void IronSourceSDK::Unsubscribe() {
  if (subscribed) EventManager::Remove(EventNames::APPLICATION_PAUSE, PauseHandler());
  subscribed = false;
  if (engine::Ads().rewardedVideoListener() == this) engine::Ads().SetRewardedVideoListener(nullptr);
}

// The request is held by a local copy across the call: a reward may start the next
// request (and so replace the current one) while it runs.
void IronSourceSDK::OnRewardedVideoAdRewarded(const std::string&) {
  if (const auto request = adsEntity) request->OnRewarded();
}
void IronSourceSDK::OnRewardedVideoAdShowFailed(const std::string& error) {
  engine::log::Warning("[IronSourceSDK] rewarded video failed to show: {}", error);
  if (adsEntity) adsEntity->OnShowFailed();
}
void IronSourceSDK::OnRewardedVideoAdOpened() { EventManager::Call(EventNames::OnVideoShow, true); }
void IronSourceSDK::OnRewardedVideoAdClosed() {
  EventManager::Call(EventNames::OnVideoShow, false);
  if (adsEntity) adsEntity->OnClosed();
}

// The point is logged before the reward runs, so it precedes any points of a request that the
// reward starts. An empty callback is allowed.
void IronSourceSDK::AdsEntity::OnRewarded() const {
  SDKManager::LogEvent(adTrigger + "_Complete", "");
  if (callBack) callBack();
}
void IronSourceSDK::AdsEntity::OnShowFailed() const { SDKManager::LogEvent(adTrigger + "_Fail", ""); }
void IronSourceSDK::AdsEntity::OnClosed() const { SDKManager::LogEvent(adTrigger + "_Fail", ""); }
