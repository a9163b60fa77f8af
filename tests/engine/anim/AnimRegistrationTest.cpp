/*
 * Checks that animators, tweens and colliders can be built from a JSON template, with each field
 * read into the right member. The fixture registers the component types, Build turns JSON text
 * into a live object, and ExpectBall compares that object with the template. The same comparison
 * runs on a clone, so a field that is parsed but not copied is caught too. A second test feeds in
 * bad values and expects errors that name both the field and the template. Registration has to
 * come before any Build, because the templates refer to components by their type names.
 */
#include "engine/anim/AnimRegistration.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "tests/engine/anim/TintStub.h"

using namespace engine;
using engine::test::Tint;

namespace {

class RegisterAnimTest : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs. The stub is registered under the
  // name that kBall uses for it, and gives the alpha track a colour to drive.
  RegisterAnimTest() {
    RegisterAnimComponents(Components());
    RegisterPhysicsComponents(Components());
    Components().Add<Tint>("AnimTestTint");
    Tweener::SetCreationHook(nullptr);  // the engine's own tweens, without the game's triggers
  }
  // The path is only a label for the JSON text, and it comes back in error messages.
  GameObject& Build(const char* json) { return Instantiate(*Prefab::Parse(json, "Prefab/Test/Ball.json")); }

  Engine engine;
};

// Mixes the accepted spellings on purpose: a colour as hex digits or as four numbers, a scale with
// two or three numbers, and fields left out, such as the path of the Fly track and the box's
// isTrigger.
constexpr const char* kBall = R"({
  "name": "Ball",
  "components": [
    {"type": "Animator", "defaultState": "Idle", "states": [
      {"name": "Idle", "duration": 0.5, "loop": true,
       "tracks": [{"path": "Skin", "property": "alpha", "keys": [{"t": 0, "value": [1]}, {"t": 0.5, "value": [0]}]}]},
      {"name": "Fly", "tracks": [{"property": "scale", "keys": [{"t": 0, "value": [1, 2]}]}]}]},
    {"type": "TweenColor", "enabled": false, "from": "000000FF", "to": [1, 1, 1, 0], "delay": 0.2, "duration": 0.5,
     "style": "PingPong", "ignoreTimeScale": true, "tweenTrigger": 4, "isNewLoop": true,
     "isPlayerPause": true, "tweenGroup": 7}
  ],
  "children": [
    {"name": "Collider", "components": [
      {"type": "CircleCollider", "isTrigger": true, "offset": [0, 0.05], "radius": 0.1},
      {"type": "BoxCollider", "enabled": false, "size": [2, 0.1]}]},
    {"name": "Skin", "components": [
      {"type": "AnimTestTint"},
      {"type": "TweenScale", "from": [1, 1], "to": [1.2, 1.2, 1], "tweenTrigger": 3},
      {"type": "TweenAlpha", "enabled": false, "from": 0, "to": 0.5}]}
  ]})";

// The ASSERT checks leave only this function, so a caller goes on after a failure here. They guard
// the pointers and the indexing that follow.
void ExpectBall(const GameObject& ball) {
  const Animator* a = ball.GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->states.size(), 2u);
  EXPECT_EQ(a->defaultState, "Idle");
  const AnimState& idle = a->states[0];
  EXPECT_FLOAT_EQ(idle.duration, 0.5f);
  EXPECT_TRUE(idle.loop);
  ASSERT_EQ(idle.tracks.size(), 1u);
  EXPECT_EQ(idle.tracks[0].path, "Skin");
  EXPECT_EQ(idle.tracks[0].property, AnimProperty::Alpha);
  ASSERT_EQ(idle.tracks[0].keys.size(), 2u);
  EXPECT_FLOAT_EQ(idle.tracks[0].keys[1].t, 0.5f);
  EXPECT_EQ(idle.tracks[0].keys[1].value, std::vector<float>{0});
  // The template gives this track no path, which must be read as an empty one.
  EXPECT_EQ(a->states[1].tracks[0].path, "");
  EXPECT_EQ(a->states[1].tracks[0].property, AnimProperty::Scale);

  const auto* t = ball.GetComponent<TweenColor>();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(t->from, Color::Black());
  EXPECT_EQ(t->to, (Color{1, 1, 1, 0}));
  EXPECT_FLOAT_EQ(t->delay, 0.2f);
  EXPECT_FLOAT_EQ(t->duration, 0.5f);
  EXPECT_EQ(t->style, TweenStyle::PingPong);
  EXPECT_TRUE(t->ignoreTimeScale);
  EXPECT_EQ(t->tweenTrigger, 4);
  EXPECT_TRUE(t->isNewLoop);
  EXPECT_TRUE(t->isPlayerPause);
  EXPECT_EQ(t->tweenGroup, 7);

  const GameObject& skin = ball.transform().Find("Skin")->gameObject();
  const auto* scale = skin.GetComponent<TweenScale>();
  ASSERT_NE(scale, nullptr);
  // Only two numbers were given, so z becomes 0; the three-number form below sets it to 1.
  EXPECT_EQ(scale->from, (Vec3{1, 1, 0}));
  EXPECT_EQ(scale->to, (Vec3{1.2f, 1.2f, 1}));
  EXPECT_EQ(scale->tweenTrigger, 3);
  ASSERT_NE(skin.GetComponent<TweenAlpha>(), nullptr);
  EXPECT_FLOAT_EQ(skin.GetComponent<TweenAlpha>()->to, 0.5f);

  const GameObject& volume = ball.transform().Find("Collider")->gameObject();
  const auto* circle = volume.GetComponent<CircleCollider>();
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->isTrigger);
  EXPECT_EQ(circle->offset, (Vec2{0, 0.05f}));
  EXPECT_FLOAT_EQ(circle->radius, 0.1f);
  const auto* box = volume.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(box->isTrigger);
  EXPECT_EQ(box->size, (Vec2{2, 0.1f}));
}

TEST_F(RegisterAnimTest, TemplateWithAnimatorTweensAndCollidersBuildsAndRuns) {
  // Created before the ball, so that the colliders find a world to join when they are built.
  PhysicsWorld world;
  GameObject& ball = Build(kBall);
  ExpectBall(ball);
  EXPECT_EQ(world.colliderCount(), 1u);  // the disabled box stays out

  // The default state starts when the animator is enabled and drives the skin's tint.
  const Animator& a = *ball.GetComponent<Animator>();
  EXPECT_EQ(a.currentState(), "Idle");
  // Half of the 0.5 s Idle state: alpha runs from 1 at 0 s to 0 at 0.5 s, so at 0.25 s it is 0.5.
  engine.Step(0.25f);
  EXPECT_NEAR(ball.transform().Find("Skin")->gameObject().GetComponent<Tint>()->color.a, 0.5f, 1e-5f);

  // Copies carry every field too.
  ExpectBall(Clone(ball));
}

TEST_F(RegisterAnimTest, BadValuesNameTheField) {
  // Covers an unknown name deep inside nested lists, an unknown name in a plain field, and text
  // where a number belongs. The first also checks that the error gives the indexes on the way to
  // the field.
  const struct {
    const char* json;
    const char* where;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "tracks": [{"property": "colour"}]}]}]})",
       "field 'states[0].tracks[0].property' of Animator"},
      {R"({"name": "A", "components": [{"type": "TweenAlpha", "style": "Bounce"}]})", "field 'style' of TweenAlpha"},
      {R"({"name": "A", "components": [{"type": "CircleCollider", "radius": "big"}]})", "field 'radius' of CircleCollider"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    try {
      Build(c.json);
      // Reached only when Build did not throw; without it a bad value that is silently accepted
      // would pass.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Prefab/Test/Ball.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
