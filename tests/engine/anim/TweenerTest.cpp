/*
 * Runs tweens frame by frame on a real engine and checks their timing, direction, repetition and
 * end. AddTween puts a tween on the fixture's object and counts its finishes, Frames steps the
 * engine, and the tests then read the tint or the transform that the tween drives. Elapsed time is
 * the number of frames times the step, so the frame counts in the tests follow from each tween's
 * delay and duration.
 */
#include "engine/anim/Tweener.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/anim/TintStub.h"

using namespace engine;
using engine::test::Tint;

namespace {

class TweenerTest : public ::testing::Test {
 protected:
  template <class T>
  T& AddTween(float delay, float duration) {
    T& t = object.AddComponent<T>();
    t.delay = delay;
    t.duration = duration;
    // The counter belongs to the fixture, so finishes of several tweens, or of one tween played
    // again, add up within a test.
    t.onFinished.push_back([this] { ++finished; });
    return t;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Engine engine;
  GameObject& object = CreateGameObject("tweened");
  Tint& tint = object.AddComponent<Tint>();
  int finished = 0;
};

TEST_F(TweenerTest, DelayThenDurationEndsExactlyOnTime) {
  auto& t = AddTween<TweenAlpha>(0.2f, 0.5f);
  t.from = 0;
  t.to = 1;
  t.ResetToBeginning();
  t.PlayForward();
  // No frame has run yet: the reset alone must already show the `from` value.
  EXPECT_FLOAT_EQ(tint.color.a, 0);
  Frames(4);  // 0.2 s of delay, then 0.2 s of 0.5
  EXPECT_NEAR(tint.color.a, 0.4f, 1e-4f);
  Frames(2);
  EXPECT_TRUE(t.enabled());
  EXPECT_EQ(finished, 0);
  // Delay and duration make 0.7 s, or seven frames of 0.1 s. After six the tween is still enabled,
  // and the seventh ends it on the exact end value.
  Frames(1);
  EXPECT_FALSE(t.enabled());
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(tint.color.a, 1);
  // More frames after the end must not call onFinished again.
  Frames(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, ReverseAfterForwardReturnsToFromWithoutTheDelay) {
  auto& t = AddTween<TweenScale>(0.2f, 0.5f);
  t.from = {1, 1, 1};
  t.to = {2, 3, 1};
  t.ResetToBeginning();
  t.PlayForward();
  Frames(7);
  EXPECT_EQ(object.transform().localScale(), (Vec3{2, 3, 1}));
  t.PlayReverse();
  // Without the delay the way back takes 0.5 s, five frames: after four the count is still 1, and
  // the fifth makes it 2.
  Frames(4);
  EXPECT_EQ(finished, 1);
  Frames(1);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(t.enabled());
  EXPECT_EQ(object.transform().localScale(), (Vec3{1, 1, 1}));

  // Reset while going in reverse starts from `to`, and the delay runs again.
  t.ResetToBeginning();
  EXPECT_EQ(object.transform().localScale(), (Vec3{2, 3, 1}));
  t.PlayReverse();
  // With the delay back it takes seven frames again, so six are not enough.
  Frames(6);
  EXPECT_EQ(finished, 2);
  Frames(1);
  EXPECT_EQ(finished, 3);
}

TEST_F(TweenerTest, RepeatingStylesNeverFinish) {
  struct Case {
    TweenStyle style;
    float factor;
    bool forward;
  };
  for (const Case& c : {Case{TweenStyle::Loop, 0.25f, true}, Case{TweenStyle::PingPong, 0.75f, false}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto& t = AddTween<TweenColor>(0, 1);
    t.style = c.style;
    t.from = Color::Black();
    t.to = Color::White();
    // 1.25 s of a 1 s tween: Loop wraps round to 0.25, while PingPong turns at 1 and is back down
    // at 0.75, playing backwards. Nothing calls PlayForward here; an added tween starts by itself.
    Frames(5, 0.25f);
    EXPECT_NEAR(t.factor(), c.factor, 1e-5f);
    EXPECT_EQ(t.playingForward(), c.forward);
    EXPECT_NEAR(tint.color.r, c.factor, 1e-5f);
    EXPECT_TRUE(t.enabled());
    EXPECT_EQ(finished, 0);
    // Both cases use the same object and tint, so the first tween has to be gone before the next
    // one drives them.
    Engine::Current().Destroy(t);
    Frames(1);
  }
}

TEST_F(TweenerTest, ScaledTimeUnlessToldOtherwise) {
  engine.clock().SetTimeScale(0);
  auto& scaled = AddTween<TweenScale>(0, 1);
  scaled.to = {2, 2, 2};
  GameObject& other = CreateGameObject("unscaled");
  auto& unscaled = other.AddComponent<TweenScale>();
  unscaled.to = {2, 2, 2};
  unscaled.ignoreTimeScale = true;
  Frames(5);
  EXPECT_FLOAT_EQ(scaled.factor(), 0);
  // Five frames of 0.1 s give 0.5, which also relies on a default duration of 1 s. The scaled
  // tween stays at 0 because the time scale is 0.
  EXPECT_NEAR(unscaled.factor(), 0.5f, 1e-5f);
}

TEST_F(TweenerTest, CarriesTriggerSettingsAndRunsTheCreationHook) {
  std::vector<Tweener*> seen;
  Tweener::SetCreationHook([&](Tweener& t) {
    // Filtering on the trigger value shows that the hook sees the settings made after
    // AddComponent, not the defaults.
    if (t.tweenTrigger == 4) seen.push_back(&t);
  });
  auto detached = GameObject::CreateDetached("popup");
  auto& t = detached->AddComponent<TweenAlpha>();
  t.tweenTrigger = 4;
  t.isNewLoop = true;
  t.tweenGroup = 3;
  EXPECT_TRUE(seen.empty());  // a dormant template wakes when it joins the scene
  object.AddChild(std::move(detached));
  // The hook holds a reference to the local `seen`, so it is cleared before that vector goes out
  // of scope.
  Tweener::SetCreationHook(nullptr);
  EXPECT_EQ(seen, std::vector<Tweener*>{&t});
}

TEST_F(TweenerTest, ColourTweenWithoutATargetDoesNothing) {
  GameObject& bare = CreateGameObject("bare");
  auto& t = bare.AddComponent<TweenColor>();
  t.duration = 0.2f;
  // Three frames pass the 0.2 s duration: with no tint to colour, the tween still runs its time
  // and switches itself off.
  Frames(3);
  EXPECT_FALSE(t.enabled());
}

}  // namespace
