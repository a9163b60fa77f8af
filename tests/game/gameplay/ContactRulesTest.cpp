// The contact rules as the ball meets them in flight, through its trigger volume, and
// what the plain elements do when touched.
#include "GameplayTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "game/data/ActorDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/MapItem.h"

namespace {

class ContactRulesTest : public GameplaySoundTest {
 protected:
  // Copies of a pooled template, handed out (under QueueItemRoot) and free.
  static size_t Copies(std::string_view name) {
    size_t n = 0;
    for (engine::GameObject* root : {&PoolManager::QueueItemRoot(), &PoolManager::PoolItemRoot()})
      for (const auto& child : root->children()) n += child->name() == name;
    return n;
  }
  static size_t Shown(std::string_view name) {
    size_t n = 0;
    for (const auto& child : PoolManager::QueueItemRoot().children()) n += child->name() == name && child->activeSelf();
    return n;
  }
  engine::GameObject& SegmentPart(size_t segment, const char* path) const {
    return mapControl->GetNormalLevelData()->ListMap()[segment]->transform().Find(path)->gameObject();
  }
  ElementColliderTrigger& BallTrigger() const {
    return *player->transform().Find("Collider")->gameObject().GetComponent<ElementColliderTrigger>();
  }
  // From level 6's cannon out along its gun into the frame's right side.
  void FireIntoTheFrame() {
    ASSERT_NE(player->CurrCannon(), nullptr);
    Tap();
    StepSeconds(0.4f);
    ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  }
};

}  // namespace

TEST_F(ContactRulesTest, TheFrameKillsOnceWithOneFlashThatGoesBackToThePool) {
  StartRun(LevelType::Normal, 6);
  Tap();  // up into the cannon
  StepSeconds(0.4f);
  FireIntoTheFrame();
  EXPECT_EQ(Shown(HitEffect::TemplateName), 1u);
  EXPECT_EQ(Plays("TriggerBox"), 1);

  // Touching the frame again while dead neither kills nor flashes again.
  BallTrigger().OnTriggerEnter(*SegmentPart(0, "Frame/Wall_R").GetComponent<engine::Collider>());
  EXPECT_EQ(Shown(HitEffect::TemplateName), 1u);
  EXPECT_EQ(Plays("TriggerBox"), 1);
  EXPECT_EQ(host->vibrations, (std::vector<int64_t>{20, 100}));  // a light catch, a strong death

  // Two more deaths after revives: the flash of each has gone back before the next.
  for (int death = 2; death <= 3; ++death) {
    StepSeconds(1);
    PlayerInfo::getInstance().Restart();  // back into the cannon
    FireIntoTheFrame();
  }
  StepSeconds(1);
  EXPECT_EQ(Copies(HitEffect::TemplateName), 1u);
  EXPECT_EQ(PoolManager::FreeCount(HitEffect::TemplateName), 1u);
  EXPECT_EQ(Plays("TriggerBox"), 3);
}

TEST_F(ContactRulesTest, TheCannonJustLeftIsPassedThroughAndAWallKillsWithNoFlash) {
  StartRun(LevelType::Normal, 2);
  auto* cannon =
      dynamic_cast<Element_Cannon_Base*>(mapControl->GetNormalLevelData()->ListMap()[0]->listElement[0].Get());
  Tap();
  StepSeconds(0.4f);
  ASSERT_EQ(player->CurrCannon(), cannon);
  Tap();  // out of the cannon, whose volume the ball is still inside
  Step(3);
  EXPECT_TRUE(player->IsMove());
  EXPECT_EQ(player->CurrCannon(), nullptr);
  EXPECT_EQ(Plays("EnterCannon"), 1);

  StepSeconds(1);  // through the coin into the wall
  EXPECT_TRUE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(Copies(HitEffect::TemplateName), 0u);
  EXPECT_EQ(Plays("TriggerBox"), 1);
}

// A coin pays once. What touches the dead ball where it died (the coin it took, the
// cannon) pays and catches nothing, and the same flight after the revive finds the coin
// gone.
TEST_F(ContactRulesTest, ACoinPaysOnceAndNothingActsOnADeadBall) {
  StartRun(LevelType::Normal, 2);
  FlyIntoLevel2sWall();  // through the coin into the wall
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  NormalLevelData* level = mapControl->GetNormalLevelData();
  const double gold = level->TriggerGoldCount();
  EXPECT_EQ(gold, 1);
  EXPECT_EQ(Plays("TriggerGold"), 1);

  const int catches = Plays("EnterCannon");
  for (const auto& [segment, part] : {std::pair{size_t{1}, "Gold"}, std::pair{size_t{0}, "Cannon"}}) {
    SCOPED_TRACE(part);
    engine::Transform* found = level->ListMap()[segment]->transform().Find(part);
    ASSERT_NE(found, nullptr);
    auto* volume = found->gameObject().GetComponentInChildren<engine::Collider>(true);
    ASSERT_NE(volume, nullptr);
    BallTrigger().OnTriggerEnter(*volume);
  }
  EXPECT_EQ(level->TriggerGoldCount(), gold);
  EXPECT_EQ(Plays("TriggerGold"), 1);
  EXPECT_EQ(Plays("EnterCannon"), catches);
  EXPECT_EQ(player->CurrCannon(), nullptr);

  PlayerInfo::getInstance().Restart();  // back into the cannon
  Tap();
  StepSeconds(1);  // the same flight, into the wall again
  EXPECT_TRUE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(level->TriggerGoldCount(), gold);
  EXPECT_EQ(Plays("TriggerGold"), 1);
}

TEST_F(ContactRulesTest, ACoinPaysOneGoldPlusTheSkinsGoldAttribute) {
  StartRun(LevelType::Normal, 2);
  auto* coin = dynamic_cast<Element_Gold*>(mapControl->GetNormalLevelData()->ListMap()[1]->listElement[1].Get());
  ASSERT_NE(coin, nullptr);
  ActorDataItem* skin = PlayerInfo::getInstance().CurrActor();
  struct Case {
    std::optional<float> attribute;
    double paid;
  };
  for (Case c : {Case{std::nullopt, 1}, Case{1, 2}, Case{0.5f, 1.5}}) {
    skin->DicAttribute.clear();
    if (c.attribute) skin->DicAttribute[AttributeType::Gold] = *c.attribute;
    NormalLevelData* level = mapControl->GetNormalLevelData();
    const double before = level->TriggerGoldCount();
    coin->SetActive(true);
    coin->OnTriggerGold();
    EXPECT_EQ(level->TriggerGoldCount() - before, c.paid);
    EXPECT_FALSE(coin->gameObject().activeSelf());
  }
  EXPECT_EQ(Plays("TriggerGold"), 3);
  EXPECT_EQ(host->vibrations, (std::vector<int64_t>{20, 20, 20}));

  SoundManager::getInstance().IsVibrate(false);  // the switch silences them
  coin->SetActive(true);
  coin->OnTriggerGold();
  EXPECT_EQ(host->vibrations.size(), 3u);
}

TEST_F(ContactRulesTest, IceHidesAndShattersWhereItStoodInItsColourThenTheShardsGoBack) {
  engine::GameObject& block = engine::CreateGameObject("Ice");
  block.transform().SetPosition({1, 2});
  block.AddComponent<engine::SpriteRenderer>();
  auto& ice = block.AddComponent<Element_Ice>();
  ice.Init();
  const std::string_view green[] = {"00FF00FF"};
  ice.ChangeColor(green);
  ice.OnTriggerIce();
  EXPECT_FALSE(block.activeSelf());
  EXPECT_EQ(Plays("TriggerIce"), 1);
  ASSERT_EQ(Shown("EffectTriggerIce"), 1u);
  engine::GameObject& shards = *PoolManager::QueueItemRoot().children().back();
  EXPECT_EQ(shards.transform().position(), (engine::Vec3{1, 2}));
  EXPECT_EQ(shards.GetComponent<engine::ParticleSystem>()->startColor(), (engine::Color{0, 1, 0, 1}));
  StepSeconds(0.7f);
  EXPECT_EQ(PoolManager::FreeCount("EffectTriggerIce"), 1u);
}
