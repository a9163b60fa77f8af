/*
 * Runs a rewarded video as a timed state. ShowRewardedVideo saves and stops the game clock, raises
 * the opening callbacks and starts the Play task, which counts unscaled time frame by frame until
 * the length is reached or a close is requested, then calls Finish to restore the clock and raise
 * the closing callbacks. showing_ ties these together: it refuses a second show and tells the
 * destructor whether the clock still has to be put back. The canvas is built at the first drawn
 * show and then just switched on and off.
 */
#include "engine/ads/desktop/DesktopAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr Color kPanel{0.05f, 0.05f, 0.08f, 1};  // opaque, as a video is
constexpr Color kBarBack{1, 1, 1, 0.15f};
constexpr Color kBar{0.95f, 0.75f, 0.2f, 1};
constexpr Color kInk{1, 1, 1, 0.9f};

// A child box anchored at `anchor` of its parent, `size` canvas units, `pos` from there.
GameObject& AddBox(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos) {
  return AddRectChild(parent, name, anchor, anchor, size, pos, anchor);
}

Label& AddText(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, int fontSize) {
  auto& label = AddBox(parent, name, anchor, size, pos).AddComponent<Label>();
  label.SetFontSize(fontSize);
  label.SetFont(Font::DefaultBold());
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetColor(kInk);
  return label;
}

}  // namespace

// A negative length becomes 0, and such a video ends on the first frame that Play sees.
DesktopAdNetwork::DesktopAdNetwork(bool videoReady, bool draw, float seconds)
    : videoReady_(videoReady), draw_(draw), seconds_(std::max(seconds, 0.0f)) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  if (showing_ && Engine::HasCurrent()) Time::SetTimeScale(gameTimeScale_);  // a network replaced mid-video
  // The close button's listener holds a pointer to this object, so the canvas, which is kept
  // across scene loads, must not outlive it.
  if (GameObject* view = view_.Get(); view && Engine::HasCurrent()) Engine::Current().DestroyImmediate(*view);
}

void DesktopAdNetwork::Init(const std::string& appKey) {
  // Whether a key is set, never the key: it is a build setting kept out of source.
  log::Info("ads: built-in desktop network, {}, videos {}", appKey.empty() ? "no application key" : "application key set",
            videoReady_ ? "always ready" : "never ready");
}

bool DesktopAdNetwork::IsRewardedVideoAvailable() { return videoReady_ && !showing_; }

void DesktopAdNetwork::ShowRewardedVideo(const std::string& placement) {
  // A refused call changes no state, so a running video keeps its time and its saved time scale.
  if (!IsRewardedVideoAvailable()) {
    if (auto* l = rewardedVideoListener())
      l->OnRewardedVideoAdShowFailed(showing_ ? "a video is already showing" : "no video ready");
    return;
  }
  showing_ = true;
  closeRequested_ = false;
  elapsed_ = 0;
  // Saved before the scale is zeroed. The check above matters here: a second show would save the
  // running video's 0, and Finish would then leave the game frozen.
  gameTimeScale_ = Time::timeScale();
  Time::SetTimeScale(0);
  placement_ = placement;
  if (draw_) {
    if (!view_) BuildView();
    // Refresh never computes -1, so the text is rewritten even when the last show ended on the
    // same number. It runs before the canvas is switched on, so the old text and bar are not seen.
    shownSeconds_ = -1;
    Refresh();
    view_->SetActive(true);
  }
  // The listener is fetched again for each callback, since the one before may have replaced or
  // removed it.
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdOpened();
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdStarted();
  if (showing_) Tasks().Start(Play(this), this);
}

void DesktopAdNetwork::BuildView() {
  GameObject& root = CreateGameObject("AdVideo");
  DontDestroyOnLoad(root);
  root.SetActive(false);
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
  root.AddComponent<CanvasScaler>();

  auto panel = GameObject::CreateDetached("Panel");
  auto& panelRect = panel->AddComponent<RectTransform>();
  // Opposite corner anchors with a zero size delta make the panel exactly fill the canvas at any
  // window shape.
  panelRect.SetAnchors({0, 0}, {1, 1});
  panelRect.SetSizeDelta({0, 0});
  panel->AddComponent<UiImage>().SetColor(kPanel);
  GameObject& fill = root.AddChild(std::move(panel));

  countdown_ = &AddText(fill, "Countdown", {0.5f, 0.5f}, {600, 80}, {0, -80}, 40);
  GameObject& barBack = AddBox(fill, "BarBack", {0.5f, 0.5f}, {576, 14}, {0, -180});
  barBack.AddComponent<UiImage>().SetColor(kBarBack);
  GameObject& barFill = AddBox(barBack, "Bar", {0.5f, 0.5f}, {576, 14}, {0, 0});
  UiImage& bar = barFill.AddComponent<UiImage>();
  bar.SetColor(kBar);
  bar.SetType(UiImage::Type::Filled);
  bar.SetFillMethod(UiImage::FillMethod::Horizontal);
  bar_ = &bar;

  GameObject& close = AddBox(fill, "Close", {1, 1}, {96, 96}, {-30, -30});  // a thumb's width
  close.AddComponent<UiImage>().SetColor(kBarBack);
  // The click just sets a flag; Play hides the canvas later, not from inside the button's own
  // callback.
  close.AddComponent<Button>().onClick.AddListener([this] { RequestClose(); });
  AddText(close, "X", {0.5f, 0.5f}, {96, 96}, {0, 0}, 52).SetText("\u00D7");
  view_ = &root;
}

// Whole seconds left, as a real network's countdown shows them; the text changes once
// a second, the bar every frame.
void DesktopAdNetwork::Refresh() {
  // With 2 of 5 seconds elapsed the bar stands at 0.4. A zero length counts as full and avoids
  // dividing by zero.
  if (UiImage* bar = bar_.Get()) bar->SetFillAmount(seconds_ > 0 ? std::min(elapsed_ / seconds_, 1.0f) : 1);
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is out.
  const auto left = static_cast<int>(std::ceil(remainingSeconds()));
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  if (Label* text = countdown_.Get()) text->SetText(fmt::format("Reward in {} s", left));
}

Task DesktopAdNetwork::Play(DesktopAdNetwork* self) {
  for (;;) {
    co_await NextFrame{};
    // The game's scaled time stands at 0 during the video, so only unscaled time can advance it.
    // An application pause holds the count but not a close request.
    if (!self->paused_) self->elapsed_ += Time::unscaledDeltaTime();
    if (self->closeRequested_ || self->elapsed_ >= self->seconds_) {
      // When a close request and the end fall in the same frame, the request wins and no reward is
      // raised.
      self->Finish(!self->closeRequested_);
      co_return;
    }
    self->Refresh();
  }
}

void DesktopAdNetwork::Finish(bool watched) {
  // State and clock are put back before the callbacks, so a listener already finds the video over
  // and the game's time running.
  showing_ = false;
  Time::SetTimeScale(gameTimeScale_);
  if (GameObject* view = view_.Get()) view->SetActive(false);
  // Copied because a listener may start another video from the ended callback, which overwrites
  // placement_ before the reward is raised.
  const std::string placement = placement_;
  if (watched) {
    if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdEnded();
    if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdRewarded(placement);
  }
  if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdClosed();
}

float DesktopAdNetwork::remainingSeconds() const { return showing_ ? std::max(seconds_ - elapsed_, 0.0f) : 0; }

void DesktopAdNetwork::LoadBanner(BannerSize, BannerPosition) { log::Debug("ads: the desktop shows no banner"); }
void DesktopAdNetwork::HideBanner() {}
void DesktopAdNetwork::OnApplicationPause(bool paused) { paused_ = paused; }

}  // namespace engine
