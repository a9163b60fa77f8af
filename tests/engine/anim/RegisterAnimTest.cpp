/*
 * Builds animation components from JSON and checks that the values arrive in typed fields, or that
 * a bad value is reported by its path in the data. The fixture fills a component registry, and
 * each test hands an object, a type name and parsed JSON to the reader's Build. Build returns a
 * base reference, which the tests cast down to the concrete component before reading its fields.
 */
#include "engine/anim/RegisterAnim.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/scene/Engine.h"
#include "tests/engine/anim/FieldReader.h"

using namespace engine;
using engine::test::FieldReader;

namespace {

class RegisterAnimTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the reader is given the registry while it is
  // still empty. What matters is that registration comes before the first Build.
  RegisterAnimTest() { RegisterAnimComponents(registry); }
  Engine engine;
  ComponentRegistry registry;
  FieldReader reader{registry};
  // CreateGameObject takes no engine argument, so the engine member has to stay declared above
  // this one.
  GameObject& object = CreateGameObject("Ball");
};

TEST_F(RegisterAnimTest, AnimatorStatesTracksAndKeysComeFromTemplateData) {
  // The cast is static and nothing checks it at run time: the type name in the string and the cast
  // type must be changed together.
  auto& a = static_cast<Animator&>(reader.Build(object, "Animator", Json::parse(R"({
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "duration": 0.5, "loop": true,
       "tracks": [{"path": "Skin", "property": "alpha", "keys": [{"t": 0, "value": [1]}, {"t": 0.5, "value": [0]}]}]},
      {"name": "Fly", "tracks": [{"property": "scale", "keys": [{"t": 0, "value": [1, 2]}]}]}
    ]})")));
  ASSERT_EQ(a.states.size(), 2u);
  EXPECT_EQ(a.defaultState, "Idle");
  const AnimState& idle = a.states[0];
  EXPECT_FLOAT_EQ(idle.duration, 0.5f);
  EXPECT_TRUE(idle.loop);
  ASSERT_EQ(idle.tracks.size(), 1u);
  EXPECT_EQ(idle.tracks[0].path, "Skin");
  EXPECT_EQ(idle.tracks[0].property, AnimProperty::Alpha);
  ASSERT_EQ(idle.tracks[0].keys.size(), 2u);
  EXPECT_FLOAT_EQ(idle.tracks[0].keys[1].t, 0.5f);
  EXPECT_EQ(idle.tracks[0].keys[1].value, std::vector<float>{0});
  // "Fly" gives neither a path nor a loop flag, so these two checks pin the defaults: an empty
  // path and no looping.
  EXPECT_EQ(a.states[1].tracks[0].path, "");
  EXPECT_FALSE(a.states[1].loop);
}

TEST_F(RegisterAnimTest, TweensCarryEveryField) {
  auto& t = static_cast<TweenColor&>(reader.Build(object, "TweenColor", Json::parse(R"({
    "from": "000000FF", "to": [1, 1, 1, 0], "delay": 0.2, "duration": 0.5, "style": "PingPong",
    "ignoreTimeScale": true, "tweenTrigger": "_onOpen", "isNewLoop": true, "isPlayerPause": true, "tweenGroup": 7})")));
  // The two colours use both accepted forms: `from` is a hex string with alpha last, `to` an array
  // of four numbers.
  EXPECT_EQ(t.from, Color::Black());
  EXPECT_EQ(t.to, (Color{1, 1, 1, 0}));
  EXPECT_FLOAT_EQ(t.delay, 0.2f);
  EXPECT_FLOAT_EQ(t.duration, 0.5f);
  EXPECT_EQ(t.style, TweenStyle::PingPong);
  EXPECT_TRUE(t.ignoreTimeScale);
  EXPECT_EQ(t.tweenTrigger, TweentriggerType::_onOpen);
  EXPECT_TRUE(t.isNewLoop);
  EXPECT_TRUE(t.isPlayerPause);
  EXPECT_EQ(t.tweenGroup, 7);

  auto& s = static_cast<TweenScale&>(reader.Build(object, "TweenScale", Json::parse(R"({"from": [1, 1], "to": [1.2, 1.2, 1], "tweenTrigger": 3})")));
  EXPECT_EQ(s.to, (Vec3{1.2f, 1.2f, 1}));
  // An enum field also takes a number: 3 gives _onClick, while the tween above named its trigger
  // by string.
  EXPECT_EQ(s.tweenTrigger, TweentriggerType::_onClick);
  auto& al = static_cast<TweenAlpha&>(reader.Build(object, "TweenAlpha", Json::parse(R"({"from": 0, "to": 0.5})")));
  EXPECT_FLOAT_EQ(al.to, 0.5f);
}

TEST_F(RegisterAnimTest, BadValuesNameTheField) {
  const struct {
    const char* type;
    const char* json;
    const char* where;
  } cases[] = {
      {"Animator", R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
       "field 'states[0].tracks[0].property' of Animator"},
      {"TweenAlpha", R"({"style": "Bounce"})", "field 'style' of TweenAlpha"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    try {
      reader.Build(object, c.type, Json::parse(c.json));
      // Reached only when Build did not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      // Only the part that names the field is searched for, so the rest of the message may change
      // freely.
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

}  // namespace
