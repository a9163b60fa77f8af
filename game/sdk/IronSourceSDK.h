#pragma once
// The ad adapter: the only code that talks to the ad network. It keeps the current
// rewarded-video request; only that request hears the network's events, so a reward
// runs at most once per rewarded report and an earlier request's reward never runs
// again. It logs the "_Show", "_Complete" and "_Fail" points and forwards the
// application's pause state.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "game/core/GameEvent.h"
#include "game/core/SingletonMono.h"

class IronSourceSDK : public SingletonMono<IronSourceSDK>, public engine::RewardedVideoListener {
 public:
  IronSourceSDK();
  ~IronSourceSDK() override;

  // The network's application key, from the build configuration.
  const std::string YOUR_APP_KEY;

  // Subscribes the pause handler and initialises the network. Once, at start-up.
  void Init();
  // Makes {aDTrigger, CallBack} the current request and shows a video when one is ready.
  void ShowReward(const std::string& aDTrigger, std::function<void()> CallBack);
  bool IsRewardedVideoAvailable() const;
  void ShowInsertVideo();
  bool IsInterstitialReady() const;
  void LoadInterstitialVideo();
  void ShowBanner(bool isShow);

  // Pause handler: the payload is true when the application goes to the background.
  void APPLICATION_PAUSE(const std::any& o);

  void OnDestroy() override;

  void OnRewardedVideoAdOpened() override;
  void OnRewardedVideoAdClosed() override;
  void OnRewardedVideoAdRewarded(const std::string& placement) override;
  void OnRewardedVideoAdShowFailed(const std::string& error) override;

  // The placement of the current request; empty before the first.
  std::string CurrentTrigger() const { return adsEntity ? adsEntity->AdTrigger() : std::string(); }

 private:
  class AdsEntity {
   public:
    AdsEntity(std::string trigger, std::function<void()> reward)
        : adTrigger(std::move(trigger)), callBack(std::move(reward)) {}
    const std::string& AdTrigger() const { return adTrigger; }
    void OnRewarded() const;
    void OnShowFailed() const;
    void OnClosed() const;

   private:
    std::string adTrigger;
    std::function<void()> callBack;
  };

  GameEvent PauseHandler() { return GameEvent::Of(this, &IronSourceSDK::APPLICATION_PAUSE); }
  void Unsubscribe();

  std::shared_ptr<AdsEntity> adsEntity;
  bool subscribed = false;
};
