#pragma once
// The desktop's built-in ad network. A rewarded "video" is a full-screen dark panel
// with a countdown text, a progress bar and a close box, shown for `seconds` of
// unscaled time; it raises opened and started at once, then ended, rewarded and closed when it
// has run to the end. Closing it early (the close box, or RequestClose for Escape)
// raises closed alone. Whether a video is ready is fixed at construction (--ads).
//
// The game keeps running underneath, as the overlay only draws over it; a phone
// pauses the game's audio meanwhile, the desktop does not. Without drawing
// (headless) the video simply runs its time in frames.
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderStage.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class Font;
class Texture;

class DesktopAdNetwork final : public AdNetwork, public Object {
 public:
  static constexpr float kDefaultSeconds = 5;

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
  // Ends the showing video without its reward (Escape, the close box).
  void RequestClose() { closeRequested_ = showing_; }

  // The close box in output pixels (top-right corner) for an output of that size.
  static Rect CloseBox(int outputWidth, int outputHeight);

 private:
  class Overlay final : public DrawSource {
   public:
    explicit Overlay(const DesktopAdNetwork& owner);
    ~Overlay() override;
    int drawLayer() const override;
    void Draw(Renderer& renderer) override;

   private:
    // The countdown line, rasterised only when its second or the output size changes.
    const Texture* Countdown(int seconds, int pixelSize);

    const DesktopAdNetwork& owner_;
    std::shared_ptr<Font> font_;
    std::unique_ptr<Texture> text_;
    int textSeconds_ = -1, textPixels_ = 0;
  };

  static Task Play(DesktopAdNetwork* self);
  bool CloseTouched() const;
  void Finish(bool watched);

  bool videoReady_;
  bool draw_;
  float seconds_;
  bool showing_ = false;
  bool closeRequested_ = false;
  bool paused_ = false;
  float elapsed_ = 0;
  std::string placement_;
  Overlay overlay_{*this};
  TaskHandle task_;
};

}  // namespace engine
