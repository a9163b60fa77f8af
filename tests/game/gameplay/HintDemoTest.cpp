// The ghost that shows a level's new idea before its first tap: it flies the shots as
// they are best taken, and the first tap takes it away.
#include "GameplayTestSupport.h"

#include <cmath>

#include "game/data/LevelDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/HintDemo.h"
#include "game/gameplay/MapItem.h"

namespace {

// Level 7 brings the idea of turning cannons: above the start a turning cannon, and a
// cannon above that, caught only when the turner points straight up. Level 1 brings none.
class HintDemoTest : public GameplayTest {
 protected:
  void PutTables() override {
    GameplayTest::PutTables();
    tables.PutRows("Level_Item", {LevelRow(1, "1|2|3|4"), LevelRow(7, "50")});
    tables.PutRows("LevelIdea_Item", {TableRow{int32_t{7}, std::string("turning"), int32_t{2001}}});
  }
  void SetUp() override {
    GameplayTest::SetUp();
    player->gameObject().AddComponent<HintDemo>();
  }
  void Begin(int levelId) {
    PlayerInfo::getInstance().SetSelectLevelId(levelId);
    gameManager->SetLevelType(LevelType::Normal);
    gameManager->SetGameState(GameState::Gameing);
  }
  static const engine::GameObject* Ghost() {
    for (const auto& child : PoolManager::QueueItemRoot().children())
      if (child->name() == HintDemo::GhostTemplate && child->activeSelf()) return child.get();
    return nullptr;
  }
  const engine::Transform& Element(const char* name) const {
    return *mapControl->GetNormalLevelData()->ListMap()[0]->transform().Find(name);
  }
  static bool Near(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.02f; }
};

TEST_F(HintDemoTest, TheGhostFliesIntoTheTurnerAndOnAsItPointsUpUntilTheFirstTapTakesItAway) {
  EventRecorder ended(EventNames::OnHintEnd);
  Begin(7);
  const engine::Transform& turner = Element("Turner");
  const engine::Vec3 start = player->transform().position();
  bool inTurner = false, inTarget = false, shownAtStart = false;
  int launches = 0;
  for (int frame = 0; frame < 8 * 60 && !inTarget; ++frame) {
    Step(1);
    const engine::GameObject* ghost = Ghost();
    if (!ghost) continue;
    const engine::Vec3 at = ghost->transform().position();
    shownAtStart = shownAtStart || Near(at, start);
    if (inTurner && !Near(at, turner.position())) {
      // It left the turner in the middle of the window: straight up, within the middle
      // third of the some 10 degrees either side that reach the target.
      ++launches;
      const engine::Vec3 way = at - turner.position();
      EXPECT_LT(std::abs(std::atan2(way.x, way.y)) * 180 / M_PI, 3.3);
    }
    inTurner = Near(at, turner.position());
    inTarget = Near(at, Element("Target").position());
  }
  EXPECT_TRUE(inTarget);
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(shownAtStart);  // it would sit on the ball itself
  EXPECT_TRUE(Near(player->transform().position(), start));  // the ball is where it was
  EXPECT_TRUE(ended.payloads.empty());

  Tap();
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(ended.payloads.size(), 1u);
  StepSeconds(3);
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(ended.payloads.size(), 1u);
}

// A level played again once cleared, and a level without a new idea, show nothing.
TEST_F(HintDemoTest, NoGhostInAClearedLevelNorInOneWithoutANewIdea) {
  DataModuleManger::GetLevelDataModule()->GetDataById(7)->SetLevelState(LevelState::Unlock);
  for (const int level : {7, 1}) {
    EventRecorder ended(EventNames::OnHintEnd);
    Begin(level);
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Step(1);
      ASSERT_EQ(Ghost(), nullptr) << level;
    }
    Tap();
    EXPECT_TRUE(ended.payloads.empty()) << level;
    gameManager->ChangeState(GameState::End);
    mapControl->EndLevel();
  }
}

}  // namespace
