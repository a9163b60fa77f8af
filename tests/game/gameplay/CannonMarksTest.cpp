// The shipped cannons tell their kinds apart by shape: the turning one wears an arc,
// the sliding one its track, and the self-firing one a fuse of dots that lights up
// while the ball waits in it, full as it fires.
#include "GameplayTestSupport.h"

#include "engine/scene/Prefab.h"
#include "game/gameplay/CannonFuse.h"
#include "game/gameplay/Element_Cannon_Base.h"

namespace {

class CannonMarksTest : public GameplayTest {
 protected:
  // A shipped cannon template, placed in the fixture world.
  engine::GameObject& Place(const char* name) {
    engine::Assets::SetRoot(CC_ASSETS_DIR);
    const auto prefab = engine::Assets::Load<engine::Prefab>(std::string("Prefab/Game/") + name);
    EXPECT_NE(prefab, nullptr) << name;
    engine::GameObject& cannon = engine::Instantiate(*prefab, nullptr, false);
    engine::Assets::SetRoot(fixtures_);
    Step(1);
    return cannon;
  }
};

TEST_F(CannonMarksTest, EachKindWearsItsOwnMark) {
  EXPECT_NE(Place("CannonRotation").transform().Find("Cannon/Body/MarkArc"), nullptr);
  EXPECT_NE(Place("CannonMove").transform().Find("gan/Rail"), nullptr);
  EXPECT_NE(Place("CannonAuto").transform().Find("Cannon/Body/Fuse"), nullptr);
  const engine::GameObject& fixed = Place("CannonFixed");
  EXPECT_EQ(fixed.transform().Find("Cannon/Body/MarkArc"), nullptr);
  EXPECT_EQ(fixed.transform().Find("Cannon/Body/Fuse"), nullptr);
}

TEST_F(CannonMarksTest, TheFuseFillsWhileTheBallWaitsAndIsOutOnceItFires) {
  engine::GameObject& object = Place("CannonAuto");
  auto* cannon = object.GetComponent<Element_Cannon_Auto>();
  auto* fuse = object.GetComponent<CannonFuse>();
  ASSERT_TRUE(cannon && fuse);
  cannon->delayLaunchTime = 0.5f;
  StartRun(LevelType::Normal, 1);
  EXPECT_EQ(fuse->LitDots(), 0);
  cannon->OnEnter();
  int last = 0;
  bool grew = false;
  while (player->CurrCannon() == cannon) {
    Step(1);
    if (player->CurrCannon() != cannon) break;
    EXPECT_GE(fuse->LitDots(), last);
    grew = grew || fuse->LitDots() > last;
    last = fuse->LitDots();
  }
  EXPECT_TRUE(grew);
  EXPECT_GE(last, 10);  // nearly all of the eleven lit just before the shot
  Step(1);
  EXPECT_EQ(fuse->LitDots(), 0);
}

}  // namespace
