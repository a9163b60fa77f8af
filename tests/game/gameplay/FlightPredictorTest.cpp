#include "game/gameplay/FlightPredictor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/MapItem.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kSpeed = 6;
constexpr float kBall = 0.15f;

// Flies straight along its up axis from its first update, like a fired ball, and
// remembers what it touched.
class TestShot : public engine::Behaviour {
 public:
  std::vector<std::string> touched;
  void Update() override {
    transform().SetPosition(transform().position() + transform().up() * (kSpeed * engine::Time::deltaTime()));
  }
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.gameObject().name()); }
};

class FlightPredictorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetStage(engine::StageSlot::Physics, &physics);
    segment = &engine::CreateGameObject("Segment").AddComponent<MapItem>();
    segments.push_back(segment);
    shooter = &AddCircle<Element_Cannon>("Shooter", ElementType::Cannon, {0, 0}, 0.36f);
    gun = &shooter->gameObject().AddChild(engine::GameObject::CreateDetached("Gun"));
    shooter->Gun = &gun->transform();
  }
  void TearDown() override { engine.SetStage(engine::StageSlot::Physics, nullptr); }

  template <class E>
  E& AddCircle(const char* name, ElementType type, engine::Vec2 at, float radius) {
    engine::GameObject& g = segment->gameObject().AddChild(engine::GameObject::CreateDetached(name));
    g.transform().SetLocalPosition({at.x, at.y, 0});
    auto& c = g.AddComponent<engine::CircleCollider>();
    c.radius = radius;
    c.isTrigger = true;
    return Register<E>(g, type, c);
  }
  template <class E>
  E& AddBox(const char* name, ElementType type, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& g = segment->gameObject().AddChild(engine::GameObject::CreateDetached(name));
    g.transform().SetLocalPosition({at.x, at.y, 0});
    auto& c = g.AddComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return Register<E>(g, type, c);
  }
  template <class E>
  E& Register(engine::GameObject& g, ElementType type, engine::Collider& c) {
    E& e = g.AddComponent<E>();
    e.elementType = type;
    e.listCollider.push_back(&c);
    segment->listElement.push_back(&e);
    return e;
  }

  ShotSetup Shot() const {
    ShotSetup s;
    s.muzzle = &gun->transform();
    s.from = shooter;
    s.speed = kSpeed;
    s.radius = kBall;
    s.dt = kDt;
    return s;
  }
  ShotOutcome PredictNow(int fireFrame = 0) {
    predictor.Gather(segments, 20);
    return predictor.Predict(Shot(), fireFrame);
  }
  // Fires a real ball from the gun and reports the first thing it touches.
  std::string FireForReal(int frames) {
    engine::GameObject& ball = engine::CreateGameObject("Ball");
    ball.transform().SetPosition(gun->transform().position());
    ball.transform().SetRotation(gun->transform().rotation());
    ball.AddComponent<engine::CircleCollider>().radius = kBall;
    TestShot& shot = ball.AddComponent<TestShot>();
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      for (const std::string& t : shot.touched)
        if (t != "Shooter") return t;
    }
    return "";
  }

  engine::Engine engine;
  engine::PhysicsWorld physics;
  FlightPredictor predictor;
  MapItem* segment = nullptr;
  std::vector<engine::Ref<MapItem>> segments;
  Element_Cannon* shooter = nullptr;
  engine::GameObject* gun = nullptr;
};

TEST_F(FlightPredictorTest, EndsAtTheFirstElementOnTheLineAndFliesThroughItsOwnCannon) {
  AddCircle<Element_Cannon>("Target", ElementType::Cannon, {0, 3}, 0.36f);
  AddBox<Element_Wall>("Wall", ElementType::Wall, {-2, 0}, {0.5f, 2});
  AddBox<Element_EndTrigger>("Finish", ElementType::EndTrigger, {0, -2}, {4, 0.5f});
  AddBox<Element_Wall>("FarWall", ElementType::Wall, {0, 6}, {2, 0.5f});  // behind the target
  engine.Step(kDt);

  struct Case {
    float aim;
    ShotOutcome::Kind kind;
    const char* element;
  };
  const Case cases[] = {
      {0, ShotOutcome::Kind::Caught, "Target"},
      {90, ShotOutcome::Kind::Death, "Wall"},
      {180, ShotOutcome::Kind::Finish, "Finish"},
      {-90, ShotOutcome::Kind::Lost, nullptr},
  };
  for (const Case& c : cases) {
    gun->transform().SetLocalRotation(c.aim);
    const ShotOutcome o = PredictNow();
    EXPECT_EQ(o.kind, c.kind) << "aim " << c.aim;
    EXPECT_EQ(o.element ? o.element->gameObject().name() : "", c.element ? c.element : "") << "aim " << c.aim;
  }
}

TEST_F(FlightPredictorTest, WallsGetTheMarginAndAGrazedCannonMakesTheShotUnsure) {
  // A wall whose edge the ball passes by less than the margin counts as a hit.
  Element_Wall& wall = AddBox<Element_Wall>("Wall", ElementType::Wall, {kBall + 0.25f + 0.01f, 2}, {0.5f, 0.5f});
  // A cannon the ball passes within the margin of may or may not catch it.
  AddCircle<Element_Cannon>("Grazed", ElementType::Cannon, {-(kBall + 0.36f) + 0.02f, 3}, 0.36f);
  AddCircle<Element_Cannon>("Target", ElementType::Cannon, {0, 5}, 0.36f);
  engine.Step(kDt);
  ShotOutcome o = PredictNow();
  EXPECT_EQ(o.kind, ShotOutcome::Kind::Death);
  EXPECT_EQ(o.element->gameObject().name(), "Wall");

  wall.gameObject().SetActive(false);
  o = PredictNow();
  EXPECT_EQ(o.kind, ShotOutcome::Kind::Unsure);
  EXPECT_EQ(o.element->gameObject().name(), "Grazed");
  EXPECT_FALSE(o.Safe());
}

TEST_F(FlightPredictorTest, MovingCannonsArePredictedWhereTheirAnimationTakesThemAndPutBack) {
  Element_Cannon& slider = AddCircle<Element_Cannon>("Slider", ElementType::Cannon, {-3, 2.5f}, 0.36f);
  AddBox<Element_Wall>("Ceiling", ElementType::Wall, {0, 4}, {6, 0.5f});
  auto& animator = slider.gameObject().AddComponent<engine::Animator>();
  engine::AnimState move{"Move", 2, true, {{"", engine::AnimProperty::Position, {{0, {-3, 2.5f}}, {1, {3, 2.5f}}, {2, {-3, 2.5f}}}}}};
  animator.states.push_back(move);
  animator.Play("Move");
  engine.Step(kDt);
  engine.Step(kDt);

  // The outcome of firing on each of the next 120 frames: caught while the slider
  // crosses the line, into the ceiling otherwise.
  const engine::Vec3 before = slider.transform().localPosition();
  predictor.Gather(segments, 20);
  std::vector<bool> caught;
  for (int j = 0; j < 120; ++j) {
    const ShotOutcome o = predictor.Predict(Shot(), j);
    ASSERT_NE(o.kind, ShotOutcome::Kind::Lost) << "frame " << j;  // the ceiling ends every miss
    caught.push_back(o.kind == ShotOutcome::Kind::Caught);
  }
  EXPECT_EQ(slider.transform().localPosition(), before);  // posing leaves no trace

  // The middle of the first window and the middle of the first miss after it, fired
  // for real through the physics step.
  int start = 0;
  while (start < 120 && !caught[static_cast<size_t>(start)]) ++start;
  int end = start;
  while (end < 120 && caught[static_cast<size_t>(end)]) ++end;
  ASSERT_LT(end, 120);
  ASSERT_GT(end - start, 2);
  const int hit = (start + end) / 2;
  for (int i = 0; i <= hit; ++i) engine.Step(kDt);
  EXPECT_EQ(FireForReal(60), "Slider");
}

TEST_F(FlightPredictorTest, AShotPredictedToMissMissesForReal) {
  Element_Cannon& slider = AddCircle<Element_Cannon>("Slider", ElementType::Cannon, {-3, 2.5f}, 0.36f);
  AddBox<Element_Wall>("Ceiling", ElementType::Wall, {0, 4}, {6, 0.5f});
  auto& animator = slider.gameObject().AddComponent<engine::Animator>();
  animator.states.push_back({"Move", 2, true, {{"", engine::AnimProperty::Position, {{0, {-3, 2.5f}}, {1, {3, 2.5f}}, {2, {-3, 2.5f}}}}}});
  animator.Play("Move");
  engine.Step(kDt);
  engine.Step(kDt);
  predictor.Gather(segments, 20);
  int miss = 0;
  while (miss < 120 && predictor.Predict(Shot(), miss).kind != ShotOutcome::Kind::Death) ++miss;
  int after = miss;
  while (after < 120 && predictor.Predict(Shot(), after).kind == ShotOutcome::Kind::Death) ++after;
  ASSERT_GT(after - miss, 2);
  for (int i = 0; i <= (miss + after) / 2; ++i) engine.Step(kDt);
  EXPECT_EQ(FireForReal(60), "Ceiling");
}

}  // namespace

// Orbiting cannons trade heights: the one just left can stand above the gun, and a
// bot that took that for a climb bounced between the two for ever.
TEST_F(FlightPredictorTest, ACatchInACannonAlreadyLeftIsNoProgressHoweverHighItStands) {
  Element_Cannon& back = AddCircle<Element_Cannon>("LeftBehind", ElementType::Cannon, {0, 3}, 0.36f);
  engine.Step(kDt);
  const ShotOutcome o = PredictNow();
  ASSERT_EQ(o.kind, ShotOutcome::Kind::Caught);
  const float y = gun->transform().position().y;
  EXPECT_TRUE(o.Progress(y));
  const ElementBase* left[] = {shooter, &back};
  EXPECT_FALSE(o.Progress(y, left));
  const ElementBase* others[] = {shooter};
  EXPECT_TRUE(o.Progress(y, others));
}

// A self-firing cannon's wait ends on the first frame at or past its delay, as the
// game's own wait does: at 12 frames a second 0.45 s takes as many frames as 0.5 s.
TEST_F(FlightPredictorTest, ASelfFiringCannonWaitsAsManyFramesAsTheGameDoes) {
  auto& fuse = AddCircle<Element_Cannon_Auto>("Fuse", ElementType::Cannon, {0, 2}, 0.36f);
  fuse.Gun = &fuse.gameObject().AddChild(engine::GameObject::CreateDetached("Gun")).transform();
  AddBox<Element_Wall>("Ceiling", ElementType::Wall, {0, 4}, {6, 0.5f});
  engine.Step(kDt);
  predictor.Gather(segments, 20);
  const auto framesWith = [&](float delay) {
    fuse.delayLaunchTime = delay;
    ShotSetup shot = Shot();
    shot.dt = 1.0f / 12;
    const ShotOutcome o = predictor.Predict(shot, 0);
    EXPECT_EQ(o.kind, ShotOutcome::Kind::Death);
    return o.frames;
  };
  EXPECT_EQ(framesWith(0.45f), framesWith(0.5f));
  EXPECT_EQ(framesWith(0.55f), framesWith(0.5f) + 1);
}
