/*
 * Simulates a rewarded video with a timer and an overlay drawn over the game. ShowRewardedVideo
 * sets the state, adds the overlay as a draw source and starts the Play task, which adds up
 * unscaled time frame by frame and passes the outcome to Finish. Finish clears the state first and
 * reports to the listener afterwards. The overlay keeps no time of its own: Draw reads seconds_
 * and elapsed_ from its owner. CloseBox serves both the drawing and the touch test, so the box
 * that is seen is the one that can be pressed.
 */
#include "engine/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

constexpr Color kPanel{0.05f, 0.05f, 0.08f, 1};  // opaque, as a video is
constexpr Color kBarBack{1, 1, 1, 0.15f};
constexpr Color kBar{0.95f, 0.75f, 0.2f, 1};
constexpr Color kInk{1, 1, 1, 0.9f};
constexpr Rect kWhole{0, 0, 1, 1};
constexpr int kMinTextPixels = 12;

void FillRect(Renderer& r, float x, float y, float w, float h, const Color& c) {
  // The corners go round the rectangle starting at (x, y); FillBar lists its corners in the same
  // order.
  r.DrawQuad(nullptr, kWhole, {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}, c);
}

// A bar of length `len` and thickness `thick` centred on (cx, cy), turned by `degrees`.
void FillBar(Renderer& r, float cx, float cy, float len, float thick, float degrees, const Color& c) {
  // Rotates each corner about the centre. With len 10, thick 2 and 90 degrees, the corner (5, -1)
  // lands at (cx + 1, cy + 5), so the long side then runs along y.
  const float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
  const auto at = [&](float x, float y) { return Vec2{cx + x * cs - y * sn, cy + x * sn + y * cs}; };
  const float hx = len / 2, hy = thick / 2;
  r.DrawQuad(nullptr, kWhole, {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)}, c);
}

}  // namespace

// A negative length becomes 0, and such a video counts as watched at the first check in Play.
DesktopAdNetwork::DesktopAdNetwork(bool videoReady, bool draw, float seconds)
    : videoReady_(videoReady), draw_(draw), seconds_(std::max(seconds, 0.0f)) {}

// The stage was given a pointer to a member of this object, so it must be taken back if the
// network dies in the middle of a video. The listener hears nothing of it.
DesktopAdNetwork::~DesktopAdNetwork() {
  if (showing_ && draw_) RenderStage::RemoveDrawSource(&overlay_);
}

void DesktopAdNetwork::Init(const std::string& appKey) {
  log::Info("ads: built-in desktop network, key {}, videos {}", appKey.empty() ? "(none)" : appKey,
            videoReady_ ? "always ready" : "never ready");
}

bool DesktopAdNetwork::IsRewardedVideoAvailable() { return videoReady_ && !showing_; }

void DesktopAdNetwork::ShowRewardedVideo(const std::string& placement) {
  // A refused show leaves a running video's time, placement and close request as they were.
  if (!IsRewardedVideoAvailable()) {
    if (auto* l = rewardedVideoListener())
      l->OnRewardedVideoAdShowFailed(showing_ ? "a video is already showing" : "no video ready");
    return;
  }
  // All state is set before the first report, so a listener that asks during it already finds the
  // video showing. An early close leaves closeRequested_ true; without the reset the next video
  // would end at its first check.
  showing_ = true;
  closeRequested_ = false;
  elapsed_ = 0;
  placement_ = placement;
  if (draw_) RenderStage::AddDrawSource(&overlay_);
  // The listener is fetched again for each report, since a handler may clear or replace it.
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdOpened();
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdStarted();
  if (showing_) task_ = Tasks().Start(Play(this), this);
}

Task DesktopAdNetwork::Play(DesktopAdNetwork* self) {
  for (;;) {
    co_await NextFrame{};
    // A pause stops the count but not the close test below. Unscaled time keeps the video running
    // even if the game's time scale is 0.
    if (!self->paused_) self->elapsed_ += Time::unscaledDeltaTime();
    // Closing is tested before the time, so a close in the very frame the video runs out earns no
    // reward.
    if (self->closeRequested_ || (self->draw_ && self->CloseTouched())) {
      self->Finish(false);
      co_return;
    }
    if (self->elapsed_ >= self->seconds_) {
      self->Finish(true);
      co_return;
    }
  }
}

bool DesktopAdNetwork::CloseTouched() const {
  const Rect box = CloseBox(Screen::width(), Screen::height());
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    // A finger that was already down and slides onto the box does not close the video.
    if (t.phase != TouchPhase::Began) continue;
    if (t.position.x >= box.x && t.position.x <= box.x + box.width && t.position.y >= box.y &&
        t.position.y <= box.y + box.height)
      return true;
  }
  return false;
}

void DesktopAdNetwork::Finish(bool watched) {
  // The old video is cleared away before any report, because a handler may start the next one;
  // doing it afterwards would wipe out the new video's state.
  showing_ = false;
  task_ = {};
  if (draw_) RenderStage::RemoveDrawSource(&overlay_);
  // A copy, because a video started from a handler overwrites placement_ while the reward report
  // may still be using the name.
  const std::string placement = placement_;
  if (watched) {
    if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdEnded();
    if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdRewarded(placement);
  }
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdClosed();
}

// The last frame usually carries elapsed_ a little past seconds_, hence the floor at 0.
float DesktopAdNetwork::remainingSeconds() const { return showing_ ? std::max(seconds_ - elapsed_, 0.0f) : 0; }

void DesktopAdNetwork::LoadBanner(BannerSize, BannerPosition) { log::Debug("ads: the desktop shows no banner"); }
void DesktopAdNetwork::HideBanner() {}
void DesktopAdNetwork::OnApplicationPause(bool paused) { paused_ = paused; }

Rect DesktopAdNetwork::CloseBox(int outputWidth, int outputHeight) {
  // 9% of the shorter side, at least 24 pixels. At 1920x1080 the side is 97.2 and the box starts
  // at x 1783.92, y 38.88, which leaves the same 38.88 gap to the right edge and to the top.
  const float side = std::max(24.0f, static_cast<float>(std::min(outputWidth, outputHeight)) * 0.09f);
  return {static_cast<float>(outputWidth) - side * 1.4f, side * 0.4f, side, side};
}

DesktopAdNetwork::Overlay::Overlay(const DesktopAdNetwork& owner) : owner_(owner) {}
// Defined here because the header only forward-declares Texture, and unique_ptr needs the complete
// type to delete it.
DesktopAdNetwork::Overlay::~Overlay() = default;

const Texture* DesktopAdNetwork::Overlay::Countdown(int seconds, int pixelSize) {
  // The keys are stored before the font is looked up, so without a font the lookup is repeated
  // only when the second or the size changes.
  if (seconds == textSeconds_ && pixelSize == textPixels_) return text_.get();
  textSeconds_ = seconds;
  textPixels_ = pixelSize;
  if (!font_) font_ = Font::Default();
  if (!font_ || !font_->valid()) return nullptr;  // no font: the bar alone shows the time
  const std::string line = fmt::format("Reward in {} s", seconds);
  // At least one pixel each way, so the buffer and the texture are not empty.
  const int width = std::max(1, font_->MeasureWidth(pixelSize, Font::kBold, line));
  const int height = std::max(1, font_->LineSkip(pixelSize));
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  font_->RenderLine(pixelSize, Font::kBold, line, pixels, width, height, 0, 0);
  if (text_)
    text_->SetPixels(width, height, std::move(pixels));
  else
    text_ = std::make_unique<Texture>(width, height, std::move(pixels));
  return text_.get();
}

int DesktopAdNetwork::Overlay::drawLayer() const { return INT_MAX; }  // above every canvas

void DesktopAdNetwork::Overlay::Draw(Renderer& r) {
  const auto w = static_cast<float>(r.outputWidth()), h = static_cast<float>(r.outputHeight());
  FillRect(r, 0, 0, w, h, kPanel);

  // A video of zero length shows a full bar instead of dividing by zero.
  const float progress = owner_.seconds_ > 0 ? std::min(owner_.elapsed_ / owner_.seconds_, 1.0f) : 1;
  const float barX = w * 0.1f, barY = h * 0.7f, barW = w * 0.8f, barH = std::max(6.0f, h * 0.012f);
  FillRect(r, barX, barY, barW, barH, kBarBack);
  FillRect(r, barX, barY, barW * progress, barH, kBar);

  // Whole seconds left, as a real network's countdown shows them.
  const auto left = static_cast<int>(std::ceil(owner_.remainingSeconds()));
  if (const Texture* text = Countdown(left, std::max(kMinTextPixels, static_cast<int>(h * 0.04f)))) {
    const auto tw = static_cast<float>(text->width()), th = static_cast<float>(text->height());
    // Whole-pixel positions, with the quad as large as the texture, keep the text from being
    // blurred between pixels.
    const float x = std::round((w - tw) / 2), y = std::round(barY - th * 2);
    r.DrawQuad(text, kWhole, {Vec2{x, y}, Vec2{x + tw, y}, Vec2{x + tw, y + th}, Vec2{x, y + th}}, kInk);
  }

  const Rect box = CloseBox(r.outputWidth(), r.outputHeight());
  FillRect(r, box.x, box.y, box.width, box.height, kBarBack);
  const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  // Two bars crossed at 45 degrees make the X; at 0.8 of the side, their turned ends stay inside
  // the box.
  FillBar(r, cx, cy, box.width * 0.8f, box.width * 0.12f, 45, kInk);
  FillBar(r, cx, cy, box.width * 0.8f, box.width * 0.12f, -45, kInk);
}

}  // namespace engine
