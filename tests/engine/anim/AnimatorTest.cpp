/*
 * Plays keyframed states on a small scene, a "Ball" with a tinted child "Skin", and checks the
 * transform and colour after a known number of 0.1 second frames. "Fly" runs once and "Idle"
 * loops; tracks reach their target by child path, with an empty path meaning the animator's own
 * object. Finished states are collected by name through the animator's callback. Log captures
 * check that bad input gives warnings and leaves the rest playing.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/anim/TintStub.h"

using namespace engine;
using engine::test::Tint;

namespace {

AnimTrack Track(std::string path, AnimProperty p, std::vector<AnimKey> keys) { return {std::move(path), p, std::move(keys)}; }

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    GameObject& skin = CreateGameObject("Skin");
    skin.SetParent(&ball, false);
    skinTint = &skin.AddComponent<Tint>();
    animator.onStateFinished = [this](const std::string& s) { finished.push_back(s); };
    AnimState fly{"Fly", 1.0f, false,
                  {Track("", AnimProperty::Position, {{0, {0, 0}}, {0.5f, {1, 2}}, {1, {1, 4}}}),
                   Track("Skin", AnimProperty::Alpha, {{0, {1}}, {1, {0}}})}};
    AnimState idle{"Idle", 1.0f, true,
                   {Track("Skin", AnimProperty::Rotation, {{0, {0}}, {1, {360}}}),
                    Track("Skin", AnimProperty::Color, {{0, {1, 0, 0}}})}};
    animator.states = {fly, idle};
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Transform& skin() { return *ball.transform().Find("Skin"); }

  // Declared first, so it exists before the objects below are created in it and is destroyed after
  // the other members.
  Engine engine;
  GameObject& ball = CreateGameObject("Ball");
  Animator& animator = ball.AddComponent<Animator>();
  Tint* skinTint = nullptr;
  std::vector<std::string> finished;
};

TEST_F(AnimatorTest, InterpolatesKeysAndHoldsTheLastOne) {
  ball.transform().SetLocalPosition({0, 0, 5});
  animator.Play("Fly");
  EXPECT_EQ(animator.currentState(), "Fly");
  // At 0.2 seconds the time is 0.4 of the way to the key at 0.5, so {1, 2} gives 0.4 and 0.8.
  Frames(2);
  EXPECT_NEAR(ball.transform().localPosition().x, 0.4f, 1e-5f);
  EXPECT_NEAR(ball.transform().localPosition().y, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(ball.transform().localPosition().z, 5);  // two values leave z alone
  // Now at 0.7 seconds, 0.4 of the way through the second pair of keys: y is 2 + 0.4 * 2 = 2.8,
  // and alpha has fallen to 0.3.
  Frames(5);
  EXPECT_NEAR(ball.transform().localPosition().y, 2.8f, 1e-5f);
  EXPECT_NEAR(skinTint->color.a, 0.3f, 1e-5f);
  EXPECT_TRUE(animator.IsPlaying());
  // Twelve frames make 1.2 seconds, past the 1 second state, yet the last keys hold and the finish
  // is reported once.
  Frames(5);
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(ball.transform().localPosition(), (Vec3{1, 4, 5}));
  EXPECT_FLOAT_EQ(skinTint->color.a, 0);
  EXPECT_EQ(finished, std::vector<std::string>{"Fly"});
}

TEST_F(AnimatorTest, LoopingStateWrapsAndNeverFinishes) {
  skinTint->color.a = 0.5f;
  animator.Play("Idle");
  EXPECT_EQ(skinTint->color, (Color{1, 0, 0, 0.5f}));  // shown at once; three values keep alpha
  // 2.5 seconds are two whole loops and a half, and half of 360 degrees is 180.
  Frames(25);
  EXPECT_NEAR(skin().localRotation(), 180, 1e-2f);
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_TRUE(finished.empty());
}

TEST_F(AnimatorTest, UnknownStateOnlyWarns) {
  animator.Play("Idle");
  log::Capture logs;
  animator.Play("Dance");
  EXPECT_TRUE(logs.Contains(log::Level::Warning, "Animator on \"Ball\" has no state \"Dance\""));
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, FaultyTracksAreSkippedWithOneWarningEach) {
  // The first three tracks each fail differently: no such child, one value where scale needs two,
  // and alpha on the ball, which has no tint. The fourth is sound and must still run.
  animator.states.push_back({"Die", 0.5f, false,
                             {Track("Nowhere", AnimProperty::Scale, {{0, {1, 1}}}),
                              Track("", AnimProperty::Scale, {{0, {1}}}),
                              Track("", AnimProperty::Alpha, {{0, {1}}}),
                              Track("Skin", AnimProperty::Scale, {{0, {1, 1}}, {0.5f, {0, 0}}})}});
  log::Capture logs;
  animator.Play("Die");
  EXPECT_EQ(logs.Count(log::Level::Warning), 3u);
  EXPECT_TRUE(logs.ContainsSubstring("no child \"Nowhere\""));
  EXPECT_TRUE(logs.ContainsSubstring("keys need 2 to 3 values"));
  EXPECT_TRUE(logs.ContainsSubstring("has nothing to colour"));
  Frames(5);
  EXPECT_FLOAT_EQ(skin().localScale().x, 0);
  // Playing the state again must not repeat the warnings, so the count stays at 3.
  animator.Play("Die");
  EXPECT_EQ(logs.Count(log::Level::Warning), 3u);
}

TEST_F(AnimatorTest, DefaultStatePlaysOnEnable) {
  animator.defaultState = "Idle";
  // The animator was enabled when the fixture added it, before `defaultState` was set, so it has
  // to be switched off and on to start that state.
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, DestroyedTargetIsLeftAlone) {
  animator.Play("Idle");
  // Both "Idle" tracks drive this child, so the next frames run with every target gone.
  engine.DestroyImmediate(skin().gameObject());
  Frames(2);
  EXPECT_TRUE(animator.IsPlaying());
}

}  // namespace
