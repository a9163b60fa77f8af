#pragma once
// Tweens: a value driven from `from` to `to` over `duration` seconds after `delay`.
// The delay runs once after ResetToBeginning (and before a fresh tween's first
// play), not again when only the direction changes. The component is enabled while
// it plays; a Once tween disables itself at the end of its direction and then runs
// onFinished.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"

namespace engine {

class ColorTarget;

enum class TweenStyle : int32_t { Once = 0, Loop = 1, PingPong = 2 };

class Tweener : public Behaviour {
 public:
  float delay = 0;       // seconds
  float duration = 1;    // seconds; 0 jumps to the end
  TweenStyle style = TweenStyle::Once;
  bool ignoreTimeScale = false;
  // Settings the game's widgets act on (what makes the tween play, as their own enum's
  // number; looping anew, pausing the player, a group); the tween ignores them.
  int32_t tweenTrigger = 0;
  bool isNewLoop = false;
  bool isPlayerPause = false;
  int tweenGroup = 0;
  std::vector<std::function<void()>> onFinished;

  // Back to the start of the current direction (`from` going forward, `to` in
  // reverse), showing it at once; the delay will run again.
  void ResetToBeginning();
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Shows the value at factor f (0 = from, 1 = to) without changing the play state.
  void Sample(float f);

  float factor() const { return factor_; }
  bool playingForward() const { return direction_ > 0; }

  // Called on every tween when it wakes; the game uses it to attach the helpers
  // that its trigger settings ask for.
  static void SetCreationHook(std::function<void(Tweener&)> hook);

  void Awake() override;
  void Update() override;

 protected:
  virtual void OnSample(float f) = 0;

 private:
  void Finish();

  float factor_ = 0;
  float delayLeft_ = 0;
  float direction_ = 1;  // +1 forward, -1 back: the sign of each step
  bool delayPending_ = true;
};

class TweenScale final : public Tweener {
 public:
  Vec3 from = Vec3::One();
  Vec3 to = Vec3::One();

 protected:
  void OnSample(float f) override;
};

// Colour and alpha tweens drive the ColorTarget component on their own object.
class ColorTweener : public Tweener {
 protected:
  ColorTarget* Target();

 private:
  Ref<Component> owner_;
  ColorTarget* target_ = nullptr;
};

class TweenColor final : public ColorTweener {
 public:
  Color from = Color::White();
  Color to = Color::White();

 protected:
  void OnSample(float f) override;
};

class TweenAlpha final : public ColorTweener {
 public:
  float from = 1;
  float to = 1;

 protected:
  void OnSample(float f) override;
};

}  // namespace engine
