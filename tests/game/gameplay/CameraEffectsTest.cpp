/*
 * Steps the follow camera and three timed effects through fixed frames, so the timing checks are
 * repeatable. The camera tests teleport the ball and let the camera settle, which makes the end
 * position matter and not the path. The effect tests count callbacks in a local captured by
 * reference, look shortly before and after the expected moment, then step further to catch a
 * repeated call.
 */
#include "GameplayTestSupport.h"

#include "game/gameplay/ActorShow.h"
#include "game/ui/widgets/SequenceFrame.h"

using CameraEffectsTest = GameplayTest;

TEST_F(CameraEffectsTest, CameraStaysStillOutsideARun) {
  player->transform().SetPosition({0, 3});
  StepSeconds(1);
  EXPECT_EQ(camera->transform().position(), (engine::Vec3{0, 0, -10}));
}

TEST_F(CameraEffectsTest, FollowIsCappedAboveTheHighestSegmentAndFloored) {
  StartRun(LevelType::Normal, 1);
  // Far above the level, so the limit sets the camera's height and not the ball; the fourth
  // segment's base is 3 x 2.8 = 8.4.
  player->transform().SetPosition({0, 100});
  StepSeconds(4);
  // Every segment is loaded by now; the highest base is 8.4.
  EXPECT_NEAR(camera->transform().position().y, 8.4f + 0.284787f, 1e-3);
  EXPECT_NEAR(camera->transform().position().z, -10, 1e-3);

  player->transform().SetPosition({0, -5});
  StepSeconds(4);
  EXPECT_NEAR(camera->transform().position().y, -0.02f, 1e-3);
}

TEST_F(CameraEffectsTest, DeathShakeHoldsTheFollowForItsDurationThenTheCameraFollows) {
  StartRun(LevelType::Normal, 1);
  camera->shakeAmount = 0;  // no jitter: only following could move it
  const engine::Vec3 still = camera->transform().position();
  camera->shake = 0.3f;
  player->transform().SetPosition({0, 3});
  // 15 frames, or 0.25 s, stay inside the 0.3 s shake; the 6 frames stepped next reach 0.35 s and
  // end it.
  StepSeconds(0.25f);
  EXPECT_GT(camera->shake, 0);
  EXPECT_EQ(camera->transform().position(), still);
  StepSeconds(0.1f);
  EXPECT_EQ(camera->shake, 0);
  StepSeconds(0.3f);
  EXPECT_GT(camera->transform().position().y, still.y + 1);
}

TEST_F(CameraEffectsTest, EndFlashStartedTwiceCallsBackOnceAfterThreeWaits) {
  engine::GameObject& cover = engine::CreateGameObject("Cover");
  camera->bg = &cover.AddComponent<engine::SpriteRenderer>();
  auto& tween = cover.AddComponent<engine::TweenColor>();
  tween.delay = 0.1f;
  tween.duration = 0.2f;
  camera->tweenColor = &tween;
  cover.SetActive(false);

  int calls = 0;
  camera->ShowTween([&calls] { ++calls; });
  EXPECT_TRUE(cover.activeSelf());
  StepSeconds(0.1f);
  camera->ShowTween([&calls] { ++calls; });
  // This is 0.85 s after the first call. Had the second call restarted the flash, its callback
  // would come at 1.0 s and the check at 0.95 s would still read 0.
  StepSeconds(0.75f);
  EXPECT_EQ(calls, 0);  // three waits of 0.3 s
  StepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(cover.activeSelf());
  StepSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraEffectsTest, SkinEntranceCallsBackOnceAfter1Point35Seconds) {
  int calls = 0;
  ActorShow::Show([&calls] { ++calls; });
  StepSeconds(1.3f);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
  StepSeconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(PoolManager::FreeCount("ActorShow"), 1u);
}

TEST_F(CameraEffectsTest, SequenceFrameCompletesACycleAfterEachFrameStep) {
  struct Case {
    size_t frames;
    int expectedCompletions;
  };
  for (Case c : {Case{4, 1}, Case{0, 0}}) {
    engine::GameObject& object = engine::CreateGameObject("Frames");
    object.AddComponent<engine::SpriteRenderer>();
    auto& frames = object.AddComponent<SequenceFrame>();
    // As its users do: set the frames, then enable it (no pause before the first cycle).
    frames.SetEnabled(false);
    frames.SpriteArray.resize(c.frames);
    frames.SetEnabled(true);
    int completions = 0;
    frames.onComplete = [&completions] { ++completions; };
    // At 0.03 s a frame a step (over 0.1 s) takes 4 frames: 4 steps take 16.
    for (int i = 0; i < 12; ++i) engine.Step(0.03f);
    EXPECT_EQ(completions, 0) << c.frames;
    // Frame 20 is past the 16 a cycle needs but short of a second one; an empty array completes
    // nothing in the same time.
    for (int i = 0; i < 8; ++i) engine.Step(0.03f);
    EXPECT_EQ(completions, c.expectedCompletions) << c.frames;
    engine::Destroy(object);
    engine.Step(0.03f);
  }
}
