// A trail stamps its sprite along the way its object moved, only while emitting; the
// stamps stay where they fell, age, shrink and fade, and a jump starts it afresh.
#include "engine/render/TrailRenderer.h"

#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TrailRendererTest : public RenderFixture {
 protected:
  TrailRendererTest() {
    GameObject& g = CreateGameObject("ball");
    g.SetActive(false);  // configured before it is enabled, as a template would be
    trail = &g.AddComponent<TrailRenderer>();
    trail->sprite = WhiteSprite(10, 10);
    trail->spacing = 0.1f;
    trail->lifetime = 1;
    trail->startSize = 0.2f;
    trail->endSize = 0;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {1, 0, 0, 0};
    trail->SetMaxStamps(8);
    g.SetActive(true);
    ball = &g;
  }
  // One frame of 1/60 s with the ball moved by `by` first.
  void Move(Vec2 by) {
    ball->transform().SetPosition(ball->transform().position() + Vec3{by.x, by.y, 0});
    engine.Step(1.0f / 60);
  }

  TrailRenderer* trail = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(TrailRendererTest, StampsEverySpacingAlongTheWayAndKeepsTheNewest) {
  trail->spacing = 0.125f;
  engine.Step(1.0f / 60);  // where it starts
  Move({0, 0.3125f});
  ASSERT_EQ(trail->stampCount(), 2);
  EXPECT_FLOAT_EQ(trail->stamp(0).position.y, 0.125f);
  EXPECT_FLOAT_EQ(trail->stamp(1).position.y, 0.25f);
  Move({0, 0.0625f});  // the travel carried over from the last frame counts
  ASSERT_EQ(trail->stampCount(), 3);
  EXPECT_FLOAT_EQ(trail->stamp(2).position.y, 0.375f);
  for (int i = 0; i < 10; ++i) Move({0, 0.125f});
  ASSERT_EQ(trail->stampCount(), 8);  // the ring is full: the oldest made room
  EXPECT_FLOAT_EQ(trail->stamp(7).position.y, 1.625f);
  EXPECT_FLOAT_EQ(trail->stamp(0).position.y, 0.75f);
}

TEST_F(TrailRendererTest, NothingIsLaidWhileNotEmittingNorAcrossAJump) {
  trail->spacing = 0.125f;
  engine.Step(1.0f / 60);
  trail->emitting = false;
  Move({0, 0.5f});
  EXPECT_EQ(trail->stampCount(), 0);
  trail->emitting = true;
  Move({0, 3});  // a revive puts the ball back in a cannon
  EXPECT_EQ(trail->stampCount(), 0);
  Move({0.125f, 0});
  ASSERT_EQ(trail->stampCount(), 1);
  EXPECT_FLOAT_EQ(trail->stamp(0).position.x, 0.125f);
  EXPECT_FLOAT_EQ(trail->stamp(0).position.y, 3.5f);
}

TEST_F(TrailRendererTest, StampsAgeOutAndAreTurnedLikeTheMotion) {
  trail->spacing = 0.125f;
  trail->lifetime = 0.5f;
  trail->alignToMotion = true;
  engine.Step(1.0f / 60);
  Move({0.125f, 0});  // to the right: the sprite's up turned to +x, 90 degrees clockwise
  ASSERT_EQ(trail->stampCount(), 1);
  EXPECT_NEAR(trail->stamp(0).angle, -90, 1e-3f);
  for (int i = 0; i < 28; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(trail->stampCount(), 1);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(trail->stampCount(), 0);
}

// Drawn: a new stamp is large and opaque, an older one smaller and fainter.
TEST_F(TrailRendererTest, OlderStampsDrawSmallerAndFainter) {
  trail->spacing = 0.5f;
  engine.Step(1.0f / 60);
  Move({0, 0.5f});  // a stamp at (0, 0.5): screen (100, 150)
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60);
  Move({0, 0.5f});  // one at (0, 1): screen (100, 100)
  const Image img = Frame();
  // The new one is 20 px wide and nearly opaque; the older (0.37 s) 13 px and faded to 0.63.
  EXPECT_GT(R(img.At(100, 100)), 240);
  EXPECT_GT(R(img.At(108, 100)), 240);
  EXPECT_GT(R(img.At(100, 150)), 140);
  EXPECT_LT(R(img.At(100, 150)), 180);
  EXPECT_EQ(R(img.At(108, 150)), 0);
  EXPECT_EQ(stage.lastDrawCount(), 2u);
}

}  // namespace
