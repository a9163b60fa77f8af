#pragma once
// The desktop's built-in ad network. A rewarded "video" is a full-screen UI canvas above
// every view: an opaque panel (it takes every touch, so nothing below is pressed), a
// countdown text, a progress bar and a close button, shown for `seconds` of unscaled
// time. It raises opened and started at once, then ended, rewarded and closed when it
// has run to the end. Closing it early (the close button, or RequestClose for Escape)
// raises closed alone. Whether a video is ready is fixed at construction (--ads).
//
// The game's clock stands still while a video shows (time scale 0, put back at its end),
// as a phone's game stands still under a full-screen video: timers such as the revive
// offer's countdown cannot run out under it. Frames, the game's audio and unscaled time
// go on. Without drawing (headless) no canvas is built and the video simply runs its
// time in frames.
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/scene/GameObject.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class Label;
class UiImage;

class DesktopAdNetwork final : public AdNetwork, public Object {
 public:
  static constexpr float kDefaultSeconds = 5;
  static constexpr int kSortingOrder = 30000;  // above every view and pop-up

  DesktopAdNetwork(bool videoReady, bool draw, float seconds = kDefaultSeconds);
  ~DesktopAdNetwork() override;

  void Init(const std::string& appKey) override;
  // False while a video is showing: a video is watched once.
  bool IsRewardedVideoAvailable() override;
  // Raises show failed when no video is ready or one is already showing.
  void ShowRewardedVideo(const std::string& placement) override;
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override {}
  void LoadInterstitial() override {}
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

  bool showing() const { return showing_; }
  float remainingSeconds() const;
  // Ends the showing video without its reward (Escape, the close button).
  void RequestClose() { closeRequested_ = showing_; }
  // The video's canvas while it exists (built on the first drawn show, then kept).
  GameObject* videoObject() const { return view_.Get(); }

 private:
  static Task Play(DesktopAdNetwork* self);
  void BuildView();
  void Refresh();
  void Finish(bool watched);

  bool videoReady_;
  bool draw_;
  float seconds_;
  bool showing_ = false;
  bool closeRequested_ = false;
  bool paused_ = false;
  float elapsed_ = 0;
  float gameTimeScale_ = 1;  // the time scale to put back when the video ends
  int shownSeconds_ = -1;
  std::string placement_;
  Ref<GameObject> view_;
  Ref<Label> countdown_;
  Ref<UiImage> bar_;
};

}  // namespace engine
