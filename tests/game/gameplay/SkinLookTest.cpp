// A skin's look follows the ball it rides: its trail is laid only in flight, its catch
// burst and squash play when a cannon takes the ball, its pop when the ball dies, and a
// revive starts the trail afresh.
#include "game/gameplay/SkinLook.h"

#include "engine/anim/Animator.h"
#include "game/data/ActorDataModule.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

class SkinLookTest : public GameplayTest {
 protected:
  void PutTables() override {
    GameplayTest::PutTables();
    TableRow looks = BallSkin();
    looks[0] = int32_t{2};
    looks[6] = std::string("Actor2");
    tables.PutRows("Actor_Item", {BallSkin(), looks});
  }
  void StartLookingRun() {
    DataModuleManger::GetActorDataModule()->Equip(2);
    StartRun(LevelType::Normal, 2);
    ASSERT_NE(player->CurrActorObj(), nullptr);
    engine::GameObject& skin = *player->CurrActorObj();
    look = skin.GetComponent<SkinLook>();
    animator = skin.GetComponent<engine::Animator>();
    trail = skin.transform().Find("Trail")->gameObject().GetComponent<engine::TrailRenderer>();
    catchBurst = skin.transform().Find("Catch")->gameObject().GetComponent<engine::ParticleSystem>();
    pop = skin.transform().Find("Pop")->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(look && animator && trail && catchBurst && pop);
  }

  // Steps until `done` holds (at most two seconds), then one frame more for the look to see it.
  template <class F>
  void StepUntil(F done) {
    for (int i = 0; i < 120 && !done(); ++i) Step();
    ASSERT_TRUE(done());
    Step();
  }

  SkinLook* look = nullptr;
  engine::Animator* animator = nullptr;
  engine::TrailRenderer* trail = nullptr;
  engine::ParticleSystem* catchBurst = nullptr;
  engine::ParticleSystem* pop = nullptr;
};

TEST_F(SkinLookTest, TheTrailIsLaidInFlightAndTheCatchBurstsAndSquashes) {
  StartLookingRun();
  Step(3);
  EXPECT_EQ(look->Shown(), SkinLook::Ball::Resting);
  EXPECT_EQ(trail->stampCount(), 0);
  Tap();
  Step(3);
  EXPECT_EQ(look->Shown(), SkinLook::Ball::Flying);
  EXPECT_EQ(animator->currentState(), "Fly");
  const int laid = trail->stampCount();
  EXPECT_GT(laid, 0);
  StepUntil([&] { return player->CurrCannon() != nullptr; });  // caught by level 2's cannon
  EXPECT_EQ(look->Shown(), SkinLook::Ball::Resting);
  EXPECT_GT(catchBurst->particleCount(), 0);
  EXPECT_EQ(pop->particleCount(), 0);
  EXPECT_EQ(animator->currentState(), "Catch");
  const int atCatch = trail->stampCount();
  EXPECT_GT(atCatch, laid);
  Step(20);  // resting in the cannon lays nothing, and the squash gives way to the rest state
  EXPECT_LE(trail->stampCount(), atCatch);
  EXPECT_EQ(animator->currentState(), "Idle");
}

// A trail that takes the ball's colour shows on any course: the colour group's ball
// colour, with the trail's own alpha.
TEST_F(SkinLookTest, ATrailCanTakeTheBallsColour) {
  StartLookingRun();
  Step();
  const engine::Color ball = player->CurrActorObj()->GetComponentInChildren<engine::SpriteRenderer>(true)->color();
  EXPECT_NE(ball, engine::Color::White());
  EXPECT_EQ(trail->startColor, (engine::Color{ball.r, ball.g, ball.b, 128 / 255.0f}));
}

TEST_F(SkinLookTest, DeathPopsAndARevivedBallStartsAFreshTrail) {
  StartLookingRun();
  Tap();
  StepUntil([&] { return player->CurrCannon() != nullptr; });
  Tap();  // out of the cannon into the wall
  StepUntil([] { return PlayerInfo::getInstance().IsDie(); });
  EXPECT_EQ(look->Shown(), SkinLook::Ball::Dead);
  EXPECT_GT(pop->particleCount(), 0);
  ASSERT_GT(trail->stampCount(), 0);
  PlayerInfo::getInstance().Restart();
  Step(2);
  EXPECT_EQ(look->Shown(), SkinLook::Ball::Resting);
  EXPECT_EQ(trail->stampCount(), 0);
}

}  // namespace
