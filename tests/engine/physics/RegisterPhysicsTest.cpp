/*
 * Builds a box and a circle collider from JSON through the component registry and checks that the
 * given fields arrive, and that isTrigger is false when the JSON leaves it out.
 */
#include "engine/physics/RegisterPhysics.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "tests/engine/anim/FieldReader.h"

using namespace engine;
using engine::test::FieldReader;

TEST(RegisterPhysicsTest, CollidersReadTheirShapeAndTriggerFlag) {
  Engine engine;
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  FieldReader reader(registry);
  GameObject& g = CreateGameObject("Wall");
  // The cast is unchecked, so the type name given to Build must match the class named here.
  auto& box = static_cast<BoxCollider&>(
      reader.Build(g, "BoxCollider", Json::parse(R"({"isTrigger": true, "offset": [0, 0.5], "size": [2, 0.1]})")));
  EXPECT_TRUE(box.isTrigger);
  EXPECT_EQ(box.offset, (Vec2{0, 0.5f}));
  EXPECT_EQ(box.size, (Vec2{2, 0.1f}));
  auto& circle = static_cast<CircleCollider&>(reader.Build(g, "CircleCollider", Json::parse(R"({"radius": 0.1})")));
  EXPECT_FLOAT_EQ(circle.radius, 0.1f);
  EXPECT_FALSE(circle.isTrigger);
}
