/*
 * Moves a factor between 0 and 1 by frame time and passes it to OnSample, where each tween turns
 * it into a scale, colour or alpha. Play sets the direction and enables the component; Update uses
 * up the delay, steps the factor and handles its ends by style.
 */
#include "engine/anim/Tweener.h"

#include <cmath>

#include "engine/base/RunWide.h"
#include "engine/render/ColorTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Frame times summed in float land a hair short of an exact end; this much counts as there.
constexpr float kEndSlack = 1e-5f;

std::function<void(Tweener&)>& CreationHook() {
  static std::function<void(Tweener&)> hook;
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { Tweener::SetCreationHook(nullptr); });
  return hook;
}

}  // namespace

void Tweener::SetCreationHook(std::function<void(Tweener&)> hook) { CreationHook() = std::move(hook); }

void Tweener::Awake() {
  if (CreationHook()) CreationHook()(*this);
}

void Tweener::ResetToBeginning() {
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  delayPending_ = true;
  Sample(factor_);
}

void Tweener::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  SetEnabled(true);
}

void Tweener::Sample(float f) { OnSample(Clamp01(f)); }

void Tweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // The delay is read here, not at the reset, so a value set in between still counts.
  if (delayPending_) {
    delayPending_ = false;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kEndSlack) return;
    // With 0.010 s of delay left and a frame of 0.016 s, the tween itself advances by 0.006 s.
    dt = -delayLeft_;  // the part of this frame left after the delay
    delayLeft_ = 0;
  }
  // With no duration, a step of 2 passes the end from anywhere between 0 and 1.
  factor_ += duration > 0 ? direction_ * dt / duration : direction_ * 2.0f;
  switch (style) {
    case TweenStyle::Once:
      if (direction_ > 0 ? factor_ >= 1 - kEndSlack : factor_ <= kEndSlack) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        Sample(factor_);
        Finish();
        return;
      }
      break;
    case TweenStyle::Loop:
      // Wraps in both directions: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
      factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      if (factor_ > 1) {
        // Reflects the overshoot, so 1.25 becomes 0.75 on the way back.
        factor_ = 2 - factor_;
        direction_ = -1;
      } else if (factor_ < 0) {
        factor_ = -factor_;
        direction_ = 1;
      }
      factor_ = Clamp01(factor_);  // a frame longer than the whole tween
      break;
  }
  Sample(factor_);
}

void Tweener::Finish() {
  // Disabled before the callbacks run, so one that plays the tween again is not undone.
  SetEnabled(false);
  // By index: a callback may add callbacks or play the tween again.
  for (size_t i = 0; i < onFinished.size(); ++i)
    if (onFinished[i]) onFinished[i]();
}

void TweenScale::OnSample(float f) { transform().SetLocalScale(Lerp(from, to, f)); }

ColorTarget* ColorTweener::Target() {
  // The found target is reused while its component exists; after that the search runs again.
  if (owner_) return target_;
  target_ = nullptr;
  for (const auto& c : gameObject().components()) {
    if (auto* t = dynamic_cast<ColorTarget*>(c.get())) {
      owner_ = c.get();
      target_ = t;
      break;
    }
  }
  return target_;
}

void TweenColor::OnSample(float f) {
  if (ColorTarget* t = Target()) t->SetColor(Lerp(from, to, f));
}

void TweenAlpha::OnSample(float f) {
  if (ColorTarget* t = Target()) {
    Color c = t->GetColor();
    c.a = Lerp(from, to, f);
    t->SetColor(c);
  }
}

}  // namespace engine
