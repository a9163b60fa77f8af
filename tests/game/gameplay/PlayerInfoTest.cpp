/*
 * Tests what PlayerInfo keeps in the settings store and how it follows the actor and level
 * modules. Start builds a small world of two skins and three levels and initialises the player
 * from whatever is saved; Restart throws the in-memory objects away and calls Start again. Values
 * that are still there after Restart must therefore have come from the store.
 */
#include "game/gameplay/PlayerInfo.h"

#include "engine/storage/SettingsStore.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/PlayerControl.h"

namespace {

class PlayerInfoTest : public DataTest {
 protected:
  // The rows must be in the tables before RegisterModules, and the modules registered before Init,
  // which needs them to find the current skin.
  PlayerInfo& Start() {
    tables.PutRows("Actor_Item", {Skin(1), Skin(2)});
    tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2), LevelRow(3)});
    RegisterModules();
    {
      engine::log::Capture made;  // the ball an equip reloads; made here, it would say so
      PlayerControl::Instance();
    }
    PlayerInfo& player = PlayerInfo::getInstance();
    player.Init();
    return player;
  }
  // Quit and launch again with the same save.
  PlayerInfo& Restart() {
    // The settings store is left alone on purpose: it is the save. After this call use the
    // returned reference, not one taken from an earlier Start.
    EventManager::ResetForTests();
    DataModuleManger::ResetForTests();
    PlayerInfo::ResetForTests();
    return Start();
  }
};

TEST_F(PlayerInfoTest, FreshInstall) {
  PlayerInfo& player = Start();
  EXPECT_EQ(player.CurrLevelId(), 1);
  EXPECT_EQ(player.SelectLevelId(), 1);
  EXPECT_EQ(player.EndLessBestScore(), 0);
  ASSERT_NE(player.CurrActor(), nullptr);
  EXPECT_EQ(player.CurrActor()->DataTemp().ID, 1);
  for (ItemType type : {ItemType::Gold, ItemType::Diamond, ItemType::GameTotal}) EXPECT_EQ(player.GetItemType(type, 0), 0);
  EXPECT_FALSE(player.IsDie());
  EXPECT_EQ(player.GameCount(), 0);
  EXPECT_FALSE(player.IsShowBoxReward());
}

TEST_F(PlayerInfoTest, CostAddsOrResetsAndAnnouncesTheType) {
  PlayerInfo& player = Start();
  EventRecorder changes(EventNames::ITEM_NUM_CHANGE);
  player.Cost(ItemType::Gold, 500, false);
  player.Cost(ItemType::Gold, -120.5, false);
  // 500 - 120.5 is exact in binary, so the count can be compared without a tolerance.
  EXPECT_EQ(player.GetItemType(ItemType::Gold, 0), 379.5);
  EXPECT_EQ(engine::Settings().GetString("Item_Gold"), "379.5");
  // With true as the last argument the amount replaces the count: 3 and then 7 leave 7, not 10.
  player.Cost(ItemType::Diamond, 3, true);
  player.Cost(ItemType::Diamond, 7, true);
  EXPECT_EQ(player.GetItemType(ItemType::Diamond, 0), 7);
  ASSERT_EQ(changes.payloads.size(), 4u);
  EXPECT_EQ(std::any_cast<ItemType>(changes.payloads[1]), ItemType::Gold);
  EXPECT_EQ(std::any_cast<ItemType>(changes.payloads[3]), ItemType::Diamond);

  player.SetItemType(ItemType::GameTotal, 12);  // silent
  EXPECT_EQ(changes.payloads.size(), 4u);
  EXPECT_EQ(player.GetItemType(ItemType::GameTotal, 0), 12);
}

TEST_F(PlayerInfoTest, ProgressSurvivesARestart) {
  PlayerInfo& player = Start();
  player.SetSelectLevelId(3);
  player.SetEndLessBestScore(1234.5);
  player.Cost(ItemType::Gold, 80, false);
  DataModuleManger::GetActorDataModule()->Unlock(2);
  DataModuleManger::GetActorDataModule()->Equip(2);
  EXPECT_EQ(player.CurrActor()->DataTemp().ID, 2);

  PlayerInfo& again = Restart();
  EXPECT_EQ(again.SelectLevelId(), 3);
  EXPECT_EQ(again.EndLessBestScore(), 1234.5);
  EXPECT_EQ(again.GetItemType(ItemType::Gold, 0), 80);
  EXPECT_EQ(again.CurrActor()->DataTemp().ID, 2);
  EXPECT_TRUE(again.CurrActor()->IsEquip());
}

TEST_F(PlayerInfoTest, CompletingLevelsMovesTheFurthestLevel) {
  PlayerInfo& player = Start();
  LevelDataModule& levels = *DataModuleManger::GetLevelDataModule();
  levels.LevelComplete(player);
  EXPECT_EQ(player.CurrLevelId(), 2);
  EXPECT_EQ(engine::Settings().GetInt("CurrLevel"), 2);
  // Completion counts for the selected level, so level 2 is selected before it is completed; the
  // furthest level then goes from 2 to 3.
  player.SetSelectLevelId(2);
  levels.LevelComplete(player);
  EXPECT_EQ(Restart().CurrLevelId(), 3);
}

TEST_F(PlayerInfoTest, InitTwiceFollowsEquipsOnce) {
  PlayerInfo& player = Start();
  // A second Init must not subscribe again. The malformed id below makes this visible: one handler
  // logs one warning, while a doubled one would log two.
  player.Init();
  EventRecorder equips(EventNames::OnActorEquip);
  // Capturing starts before Equip, so the count of one also shows that a valid equip logs no
  // warning.
  engine::log::Capture log;
  DataModuleManger::GetActorDataModule()->Equip(2);
  EXPECT_EQ(engine::Settings().GetInt("CurrActorID"), 2);
  EXPECT_EQ(player.CurrActor()->DataTemp().ID, 2);
  EventManager::Call(EventNames::OnActorEquip, std::string("2"));  // not an id: ignored
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
}

}  // namespace
