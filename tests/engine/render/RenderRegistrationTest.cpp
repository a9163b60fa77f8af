/*
 * Builds a prefab from JSON and checks that the camera, sprite renderer and particle system come
 * out with the fields it names, then that a malformed shape file is reported. The fixture's engine
 * has to exist before Instantiate creates objects in the scene.
 */
#include "engine/render/RenderRegistration.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {

class RenderRegistrationTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(RenderRegistrationTest, TemplatesBuildRenderersWithTheirFields) {
  // "type" picks the component and the other keys set its fields. Colours are hex digits in the
  // order red, green, blue, alpha.
  auto prefab = Prefab::Parse(R"({"name": "root", "children": [
      {"name": "cam", "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "FF0000FF", "depth": 2}]},
      {"name": "s", "components": [{"type": "SpriteRenderer", "sprite": "Texture/Circle", "color": "00FF0080", "sortingOrder": 7}]},
      {"name": "fx", "components": [{"type": "ParticleSystem", "burstCount": 3, "startColor": "0000FFFF", "startSize": 0.5,
                                     "startSpeed": 4, "startLifetime": 2, "playOnEnable": false, "sortingOrder": 9}]}]})",
                              "test.json");
  GameObject& root = Instantiate(*prefab);
  auto* cam = root.transform().Find("cam")->gameObject().GetComponent<Camera>();
  auto* s = root.transform().Find("s")->gameObject().GetComponent<SpriteRenderer>();
  auto* fx = root.transform().Find("fx")->gameObject().GetComponent<ParticleSystem>();
  // Stops the test on a missing component, before the lines below dereference the pointers.
  ASSERT_TRUE(cam && s && fx);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
  EXPECT_EQ(cam->backgroundColor(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(cam->depth(), 2);
  ASSERT_TRUE(s->sprite());
  EXPECT_EQ(s->sprite()->rect().width, 128);  // the shape file, rasterised
  EXPECT_EQ(s->sortingOrder(), 7);
  // The alpha digits 80 are 128 of 255, about 0.502.
  EXPECT_NEAR(s->color().a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(fx->burstCount(), 3);
  // With playOnEnable left on, the burst of 3 would already be alive here.
  EXPECT_EQ(fx->particleCount(), 0);  // playOnEnable off
  EXPECT_EQ(fx->sortingOrder(), 9);
  EXPECT_FLOAT_EQ(fx->startLifetime(), 2);
}

TEST_F(RenderRegistrationTest, BrokenShapeIsLoggedWithItsFileAndLoadsNothing) {
  Assets::SetRoot(CC_TEST_FIXTURES);
  // Has to be in place before the load, or the message would go by unrecorded.
  log::Capture capture(false);
  EXPECT_EQ(Assets::Load<Sprite>("render/bad"), nullptr);
  // The asset is asked for without an extension, yet the message names the actual file, which is
  // what someone mending it needs.
  EXPECT_TRUE(capture.ContainsSubstring("render/bad.shape.json: \"shape\" must be"));
}

}  // namespace
