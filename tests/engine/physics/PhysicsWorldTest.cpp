/*
 * Steps an Engine whose physics stage is a PhysicsWorld and compares the logged contact callbacks,
 * order included. Listeners write "self>other" for a trigger and "self~other" for a solid contact
 * into one shared log. A typical case places colliders, steps once so the world knows where they
 * start, then moves them and steps again, which sweeps them from the old position to the new one.
 * The last test calls physics::SweepShapes directly, without an engine.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Sweep.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// `log` has to be set before the first contact, which the fixture's Object does. `onTrigger` lets
// a case act from inside the callback.
struct Listener : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider&)> onTrigger;
  void OnTriggerEnter(Collider& other) override {
    // The names are logged before the handler runs, because the handler may destroy either object.
    log->push_back(gameObject().name() + ">" + other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
  void OnContactEnter(const Collision& c) override {
    log->push_back(gameObject().name() + "~" + c.other->gameObject().name());
  }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.SetStage(StageSlot::Physics, &world); }
  // `world` is declared after `engine` and so dies first; detaching it here keeps the engine from
  // holding a dead stage.
  void TearDown() override { engine.SetStage(StageSlot::Physics, nullptr); }

  GameObject& Object(const std::string& name, Vec3 pos) {
    GameObject& g = CreateGameObject(name);
    g.transform().SetPosition(pos);
    g.AddComponent<Listener>().log = &log;
    return g;
  }
  CircleCollider& Circle(const std::string& name, Vec3 pos, float radius, bool trigger = true) {
    auto& c = Object(name, pos).AddComponent<CircleCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& Box(const std::string& name, Vec3 pos, Vec2 size, bool trigger = true) {
    auto& c = Object(name, pos).AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  Listener& ListenerOf(Collider& c) { return *c.gameObject().GetComponent<Listener>(); }
  void MoveTo(Collider& c, Vec3 p) { c.transform().SetPosition(p); }

  Engine engine;
  PhysicsWorld world;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The ball covers 50 units in one step, so comparing only its end positions would miss both
// targets. Running the path backwards must reverse the order of the pairs.
TEST_F(PhysicsWorldTest, FastBallEntersEverythingOnItsPathInOrderOfImpact) {
  struct Case {
    float from, to;
    Log expected;
  };
  const Case cases[] = {
      {0, 50, {"ball>coin", "coin>ball", "ball>wall", "wall>ball"}},
      {50, 0, {"ball>wall", "wall>ball", "ball>coin", "coin>ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    log.clear();
    auto& ball = Circle("ball", {0, c.from}, 0.1f);
    // The coin is 0.15 off the path and the radii add up to 0.2, so the ball only grazes it.
    auto& coin = Circle("coin", {0.15f, 10}, 0.1f);
    // The wall is solid, but one trigger in the pair is enough for a trigger event.
    auto& wall = Box("wall", {0, 30}, {4, 0.1f}, false);
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(log.empty());
    MoveTo(ball, {0, c.to});
    engine.Step(1 / 60.0f);
    EXPECT_EQ(log, c.expected);
    // The cases share one engine, so leftover colliders would add events to the next case.
    for (Collider* k : {static_cast<Collider*>(&ball), static_cast<Collider*>(&coin), static_cast<Collider*>(&wall)})
      engine.DestroyImmediate(k->gameObject());
  }
}

TEST_F(PhysicsWorldTest, PairsWithoutAnEnabledTriggerGiveNoTriggerEvent) {
  struct Case {
    const char* name;
    std::function<void(Collider& coin)> setup;
    Log expected;
  };
  const Case cases[] = {
      {"coin disabled", [](Collider& k) { k.SetEnabled(false); }, {}},
      {"coin object inactive", [](Collider& k) { k.gameObject().SetActive(false); }, {}},
      {"neither a trigger", [](Collider& k) { k.isTrigger = false; }, {"ball~coin", "coin~ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto& ball = Circle("ball", {0, 0}, 0.1f, false);
    auto& coin = Circle("coin", {0, 5}, 0.1f);
    // The change is made before the first step, so the world has not yet seen the coin in its
    // original state.
    c.setup(coin);
    engine.Step(0.1f);
    MoveTo(ball, {0, 10});
    engine.Step(0.1f);
    EXPECT_EQ(log, c.expected);
    engine.DestroyImmediate(ball.gameObject());
    engine.DestroyImmediate(coin.gameObject());
  }
}

TEST_F(PhysicsWorldTest, ReportsOnlyTheStartOfEachTouch) {
  auto& ball = Circle("ball", {0, 0}, 0.1f);
  // The zone covers y from 1 to 3, so a ball of radius 0.1 touches it from 0.9 on, during the move
  // from 0.5 to 1.5.
  auto& zone = Box("zone", {0, 2}, {2, 2});
  for (float y : {0.5f, 1.5f, 2.0f, 2.5f}) {  // in at 0.9, then stays inside
    MoveTo(ball, {0, y});
    engine.Step(0.1f);
  }
  EXPECT_EQ(log, (Log{"ball>zone", "zone>ball"}));
  EXPECT_TRUE(world.InContact(ball, zone));
  // Leaving is not logged; it shows only in InContact. The return below then counts as a new touch
  // and brings the log to four lines.
  MoveTo(ball, {0, 5});
  engine.Step(0.1f);
  EXPECT_FALSE(world.InContact(ball, zone));
  engine.Step(0.1f);
  MoveTo(ball, {0, 2});
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 4u);

  // Disabling ends the contact; enabling inside the zone starts a new one.
  ball.SetEnabled(false);
  engine.Step(0.1f);
  EXPECT_FALSE(world.InContact(ball, zone));
  ball.SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsWorldTest, PassingThroughInOneStepThenLeavingEndsTheContact) {
  auto& ball = Circle("ball", {0, 0}, 0.1f);
  auto& coin = Circle("coin", {0, 5}, 0.1f);
  engine.Step(0.1f);
  MoveTo(ball, {0, 10});
  // The sweep meets the coin on the way, which logs two lines although the ball ends far beyond
  // it.
  engine.Step(0.1f);
  // This step at rest ends the contact; if it were kept, the way back would not be reported as a
  // new touch.
  engine.Step(0.1f);  // ball at rest beyond the coin
  EXPECT_FALSE(world.InContact(ball, coin));
  MoveTo(ball, {0, 0});  // back through it
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 4u);
}

// In the first case a passes x = 5 halfway through the step, when b is still at y = 5, so crossing
// paths alone are no hit. Head on, the two close 40 units over a gap of 20 and meet just before
// half time, although each ends where the other began. Side by side there is no relative motion
// and the gap of 1 stays.
TEST_F(PhysicsWorldTest, BothMovingAreSweptByTheirRelativeMotion) {
  struct Case {
    const char* name;
    Vec3 aTo, bFrom, bTo;
    bool meet;
  };
  // a always runs from (0, 0); b crosses a's path after a has passed, or meets it head on.
  const Case cases[] = {
      {"paths cross at different times", {10, 0}, {5, 10}, {5, 0}, false},
      {"head on, swapping places", {20, 0}, {20, 0}, {0, 0}, true},
      {"side by side", {10, 0}, {0, 1}, {10, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto& a = Circle("a", {0, 0}, 0.1f);
    auto& b = Circle("b", c.bFrom, 0.1f);
    engine.Step(0.1f);
    MoveTo(a, c.aTo);
    MoveTo(b, c.bTo);
    engine.Step(0.1f);
    EXPECT_EQ(log.size(), c.meet ? 2u : 0u);
    engine.DestroyImmediate(a.gameObject());
    engine.DestroyImmediate(b.gameObject());
  }
}

TEST_F(PhysicsWorldTest, HandlerThatStopsTheBallEndsTheRestOfItsSweep) {
  struct Case {
    const char* name;
    std::function<void(Collider& ball)> onCannon;
  };
  const Case cases[] = {
      {"disabled", [](Collider& ball) { ball.SetEnabled(false); }},
      {"teleported", [](Collider& ball) { ball.transform().SetPosition({20, 20}); }},
      {"object destroyed", [](Collider& ball) { Engine::Current().DestroyImmediate(ball.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto& ball = Circle("ball", {0, 0}, 0.1f);
    auto& cannon = Circle("cannon", {0, 10}, 0.5f);
    auto& wall = Box("wall", {0, 20}, {4, 0.1f});
    // Turns false once the object is destroyed, so the code below can tell whether `ball` may
    // still be used.
    Ref<GameObject> ballObject(&ball.gameObject());
    ListenerOf(ball).onTrigger = [&](Collider& other) {
      if (&other == &cannon) c.onCannon(ball);
    };
    engine.Step(0.1f);
    MoveTo(ball, {0, 30});
    engine.Step(0.1f);
    // Not only the wall further along is skipped: the cannon's own callback for the same touch
    // does not come either.
    EXPECT_EQ(log, (Log{"ball>cannon"}));
    if (ballObject) {
      EXPECT_FALSE(world.InContact(ball, wall));
      engine.DestroyImmediate(ball.gameObject());
    }
    engine.DestroyImmediate(cannon.gameObject());
    engine.DestroyImmediate(wall.gameObject());
  }
}

TEST_F(PhysicsWorldTest, HandlerDestroyingTheOtherObjectIsSafe) {
  auto& ball = Circle("ball", {0, 0}, 0.1f);
  Circle("coin", {0, 5}, 0.1f);
  Circle("coin2", {0, 6}, 0.1f);
  ListenerOf(ball).onTrigger = [&](Collider& other) { Engine::Current().DestroyImmediate(other.gameObject()); };
  engine.Step(0.1f);
  MoveTo(ball, {0, 10});
  engine.Step(0.1f);
  // Each coin is gone before its own callback would run, so only the ball's lines appear, and the
  // sweep still goes on to the second coin.
  EXPECT_EQ(log, (Log{"ball>coin", "ball>coin2"}));
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, PlacementWithSkipNextSweepDoesNotSweep) {
  auto& ball = Circle("ball", {0, 0}, 0.1f);
  Box("wall", {0, 5}, {4, 0.1f});
  engine.Step(0.1f);
  MoveTo(ball, {0, 10});
  // Without this call, the move from 0 to 10 would cross the wall at 5 and log a touch.
  ball.SkipNextSweep();
  engine.Step(0.1f);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsWorldTest, RestingColliderChangesAreSeenByTheNextStep) {
  // A step keeps the shape of a collider at rest: a new size, offset or parent pose
  // must still reach it. Each change below makes a new touch with the long wall.
  Box("wall", {0, 0}, {10, 0.1f});
  auto& grows = Circle("grows", {-3, 1}, 0.1f);
  auto& shifts = Box("shifts", {0, 1}, {0.2f, 0.2f});
  auto& carried = Circle("carried", {3, 1}, 0.1f);
  GameObject& carrier = CreateGameObject("carrier");
  carried.gameObject().SetParent(&carrier, true);
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);  // everything at rest, untouched
  EXPECT_TRUE(log.empty());

  // The wall's upper face is at y = 0.05; from y = 1 a radius of 1.5 reaches down to -0.5. Each
  // change gets its own step, so the log shows which one caused which touch.
  grows.radius = 1.5f;
  engine.Step(0.1f);
  shifts.offset = {0, -1};
  engine.Step(0.1f);
  // The circle's own local position stays as it was; only its parent moves, taking it down from y
  // = 1 onto the wall.
  carrier.transform().SetLocalPosition({0, -1, 0});
  engine.Step(0.1f);
  // The changed one counts as the mover: its object hears first.
  EXPECT_EQ(log, (Log{"grows>wall", "wall>grows", "shifts>wall", "wall>shifts", "carried>wall", "wall>carried"}));
}

TEST_F(PhysicsWorldTest, ShapesFollowRotationScaleAndOffset) {
  // A thin bar turned 45 degrees runs from (-1.41, -1.41) to (1.41, 1.41): its bounding
  // box also covers (1.2, -1.2), the bar itself does not.
  auto& bar = Box("bar", {0, 0}, {4, 0.2f});
  bar.transform().SetLocalRotation(45);
  Circle("off", {1.2f, -1.2f}, 0.05f);
  Circle("on", {1.2f, 1.2f}, 0.05f);
  engine.Step(0.1f);
  // Both circles lie about 1.7 from the centre, within the bar's half length of 2, but only "on"
  // lies along the bar's direction.
  EXPECT_EQ(log, (Log{"bar>on", "on>bar"}));

  GameObject& parent = CreateGameObject("parent");
  // The negative y scale mirrors the offset {1, 1} to {2, -2}, while the radius must stay
  // positive: 0.1 * 2 = 0.2.
  parent.transform().SetLocalScale({2, -2, 1});
  auto& child = Circle("child", {}, 0.1f);
  child.gameObject().SetParent(&parent, false);
  child.offset = {1, 1};
  const WorldShape w = child.ComputeWorldShape();
  EXPECT_FLOAT_EQ(w.radius, 0.2f);
  EXPECT_FLOAT_EQ(w.center.x, 2);
  EXPECT_FLOAT_EQ(w.center.y, -2);
}

TEST_F(PhysicsWorldTest, EveryTouchIsFoundWhileCollidersOvertakeEachOther) {
  // Circles on a line moving at their own speeds pass one another, so the sweep's
  // order changes every step; then all jump far at once, one leaves and comes back.
  // After each step the contacts are exactly the pairs that overlap.
  constexpr size_t kCount = 12;
  constexpr float kRadius = 0.3f;
  std::vector<CircleCollider*> circles;
  // Neighbours start 0.5 apart and touch up to 0.6, so contacts exist from the first step.
  for (size_t i = 0; i < kCount; ++i)
    circles.push_back(&Circle(std::to_string(i), {0, 0.5f * static_cast<float>(i), 0}, kRadius));
  // Speeds run from -0.6 to 0.6 per step in steps of 0.3: i = 0 gives -0.6, i = 1 gives 0, i = 2
  // gives 0.6. Two circles close by at most 1.2, while passing from clear on one side to clear on
  // the other takes more than that. No pair can therefore touch and part within one step, and
  // comparing end positions is enough.
  const auto speed = [](size_t i) { return (static_cast<float>((i * 7) % 5) - 2) * 0.3f; };
  const auto expectContactsAreOverlaps = [&](int step) {
    for (size_t i = 0; i < kCount; ++i)
      for (size_t j = i + 1; j < kCount; ++j) {
        const float apart = std::fabs(circles[i]->transform().position().y - circles[j]->transform().position().y);
        EXPECT_EQ(world.InContact(*circles[i], *circles[j]), apart <= 2 * kRadius) << "step " << step << ": " << i << ", " << j;
      }
  };
  for (int step = 0; step < 40; ++step) {
    for (size_t i = 0; i < kCount; ++i) {
      Vec3 p = circles[i]->transform().position();
      // At step 20 all circles jump by the same 100, so the gaps between them do not change.
      p.y += step == 20 ? 100.0f : speed(i);
      MoveTo(*circles[i], p);
    }
    if (step == 30) circles[3]->gameObject().SetActive(false);
    if (step == 32) circles[3]->gameObject().SetActive(true);
    engine.Step(0.1f);
    // While circle 3 is inactive it still gets new positions but cannot be in contact, so the
    // overlap rule does not hold for these two steps. From step 32 on it must match again.
    if (step != 30 && step != 31) expectContactsAreOverlaps(step);
  }
}

// The result is the fraction of `move` covered at the first touch, with b standing still, or
// nothing when the move ends without one.
TEST(SweepShapesTest, EarliestTouchAcrossShapePairs) {
  auto circle = [](Vec2 c, float r) {
    WorldShape s;
    s.center = c;
    s.radius = r;
    return s;
  };
  auto box = [](Vec2 c, Vec2 half, float deg = 0) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = c;
    s.half = half;
    s.rotation = deg;
    // A box carries its angle both as degrees and as an axis, so a shape built by hand has to set
    // the two to agree.
    s.axisX = Rotate({1, 0}, deg);
    return s;
  };
  struct Case {
    const char* name;
    WorldShape a;
    Vec2 move;
    WorldShape b;
    float toi;  // negative: never touches
  };
  // For the circles, a distance of 5 less both radii leaves 3 of 10, so 0.3. At the corner (0.6,
  // 4), a circle of radius 1 touches when it is sqrt(1 - 0.36) = 0.8 below, at y = 3.2, so 0.32.
  // The bar turned by 90 degrees spans x 4.8 to 5.2 and y -2 to 2: a box whose front starts at x =
  // 1 needs 3.8 of 10, and one at y = 3 passes above it. Edges that just meet at the start count
  // as a touch at 0.
  const Case cases[] = {
      {"circle circle", circle({0, 0}, 1), {10, 0}, circle({5, 0}, 1), 0.3f},
      {"circle misses circle", circle({0, 0}, 1), {10, 0}, circle({5, 2.5f}, 1), -1},
      {"circle box face", circle({0, 0}, 0.5f), {0, 10}, box({0, 5}, {1, 0.5f}), 0.4f},
      {"circle box corner", circle({0, 0}, 1), {0, 10}, box({1.6f, 5}, {1, 1}), 0.32f},
      {"circle passes box corner", circle({0, 0}, 1), {0, 10}, box({2.8f, 5}, {1, 1}), -1},
      {"box hits circle", box({5, 0}, {1, 1}), {-10, 0}, circle({0, 0}, 1), 0.3f},
      {"box box", box({0, 0}, {1, 1}), {10, 0}, box({5, 0}, {1, 1}), 0.3f},
      {"box misses turned box", box({0, 3}, {1, 0.2f}), {10, 0}, box({5, 0}, {2, 0.2f}, 90), -1},
      {"box hits turned box", box({0, 1.5f}, {1, 0.2f}), {10, 0}, box({5, 0}, {2, 0.2f}, 90), 0.38f},
      {"touching at the start", circle({0, 0}, 1), {}, box({1.5f, 0}, {0.5f, 0.5f}), 0},
      {"still and apart", circle({0, 0}, 1), {}, box({3, 0}, {0.5f, 0.5f}), -1},
      {"beyond this step", circle({0, 0}, 1), {1, 0}, circle({5, 0}, 1), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = physics::SweepShapes(c.a, c.move, c.b);
    if (c.toi < 0) {
      EXPECT_FALSE(t.has_value());
    } else {
      ASSERT_TRUE(t.has_value());
      EXPECT_NEAR(*t, c.toi, 1e-4f);
    }
  }
}

}  // namespace
