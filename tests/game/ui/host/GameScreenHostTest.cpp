// The game's own screen host over real progress and data: the level map, the gold
// counter and the shop read and change PlayerInfo and the data modules.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "game/core/GameTool.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/data/LanguageManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/tables/TableTestSupport.h"
#include "game/core/GameConfig.h"
#include "game/ui/host/GameScreenHost.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainItem.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/popups/PopupBoxTipUI.h"
#include "game/ui/popups/PopupBoxYesUI.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/screens/ShopGroupItem.h"

namespace {

class GameScreenHostTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    TableRow level1{int32_t{1}, int32_t{1}, int32_t{0}, std::string("Level 1"), std::string("1"), std::string(";"),
                    int32_t{1}};
    TableRow level2 = level1, level3 = level1;
    level2[0] = level2[1] = int32_t{2};
    level3[0] = level3[1] = int32_t{3};
    tables.PutRows("Level_Item", {level1, level2, level3});
    tables.PutRows("Actor_Item", {Skin(1, 0, "0"), Skin(2, 0, "100"), Skin(3, 1, "1")});
    tables.PutRows("Language_Item", {TextRow(1037, "You got XXX gold!"), TextRow(1038, "Reward"), TextRow(1042, "Great"),
                                      TextRow(1028, "Not enough gold")});
    tables.ReadQuietly([] { DataModuleManger::getInstance().RegisterDataModule(); });
    PlayerInfo::getInstance().Init();
    LanguageManager::SetNormalLanguage();
    InstallGameScreens();
    SDKManager::showTip = [](const std::string& id) { PopupBoxManager::ShowTip(id); };  // as the game wires it
    // The main scene's managers the host reaches; made here, each would say it was made.
    engine::log::Capture made;
    GameManager::Instance();
    PlayerControl::Instance();
    IronSourceSDK::Instance();
  }
  static TableRow Skin(int32_t id, int32_t currency, const std::string& cost) {
    return {id, "Skin " + std::to_string(id), std::string("about"), std::string(""), currency, cost,
            "Actor" + std::to_string(id), std::string("Circle")};
  }
  static TableRow TextRow(int32_t id, const std::string& english) {
    return {id, std::string("note"), english, english};
  }
  static double Gold() { return PlayerInfo::getInstance().GetItemType(ItemType::Gold, 0); }

  FakeTables tables;
};

TEST_F(GameScreenHostTest, MainScreenShowsTheLevelModuleAndTheStoredGold) {
  GameScreens::Current().OpenMain(1, 0, false);
  Main* main = ui().GetView<Main>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->main->mListItemTotalCount, 3);
  EXPECT_EQ(main->main->pageTotal, 1);
  MainItem& cell = *main->main->ItemTemp->mItemList[0];
  cell.RefreshItem(1);
  EXPECT_TRUE(cell.GroupUnlock->activeSelf());
  cell.RefreshItem(2);
  EXPECT_TRUE(cell.GroupLock->activeSelf());
  EXPECT_EQ(Text(main->lblGold), "0");
  PlayerInfo::getInstance().Cost(ItemType::Gold, 2500, false);  // raises ITEM_NUM_CHANGE with Gold
  EXPECT_EQ(Text(main->lblGold), "2.50K");
}

TEST_F(GameScreenHostTest, ShopBuysAndEquipsThroughTheSkinModule) {
  PlayerInfo::getInstance().Cost(ItemType::Gold, 150, false);
  Shop& shop = *ui().Open<Shop>({TagState::Tag1});
  ASSERT_EQ(shop.groupInfo.listItem.size(), 3u);
  ShopGroupItem& second = *shop.groupInfo.listItem[1];
  EXPECT_EQ(Text(second.lblName), "Skin 2");
  Click(second.btnGold);
  EXPECT_EQ(Gold(), 50);
  const ActorDataModule& actors = *DataModuleManger::GetActorDataModule();
  EXPECT_TRUE(actors.GetData(2)->IsUnlock());
  Run(0.7f);
  Click(second.btnEquip);
  EXPECT_TRUE(actors.GetData(2)->IsEquip());
  EXPECT_TRUE(second.btnEquiped->activeSelf());
  EXPECT_FALSE(actors.GetData(1)->IsEquip());
}

// A skin earned by stars says how many on its cell and unlocks when the skin page looks
// with that many over the levels, never before.
TEST_F(GameScreenHostTest, ASkinEarnedByStarsUnlocksWhenTheLevelsHoldItsStars) {
  tables.PutRows("Actor_Item", {Skin(1, 0, "0"), Skin(4, 4, "4")});
  tables.PutRows("Language_Item", {TextRow(1104, "Collect XXX stars")});
  DataModuleManger::ResetForTests();  // the modules the host remembers go too
  tables.ReadQuietly([] { DataModuleManger::getInstance().RegisterDataModule(); });
  LevelDataModule& levels = *DataModuleManger::GetLevelDataModule();
  const ActorDataModule& actors = *DataModuleManger::GetActorDataModule();
  for (int id : {1, 2}) levels.GetDataById(id)->SetLevelState(::LevelState::Unlock);
  levels.GetDataById(1)->RecordRun(2, 100);  // with level 2's one for clearing: 3

  ScreenHost& screens = ScreenHost::Current();
  EXPECT_EQ(screens.Skin(4)->condition, "Collect 4 stars");
  screens.UnlockReachedSkins();
  EXPECT_FALSE(actors.GetData(4)->IsUnlock());
  levels.GetDataById(2)->RecordRun(2, 100);
  screens.UnlockReachedSkins();
  EXPECT_TRUE(actors.GetData(4)->IsUnlock());
}

TEST_F(GameScreenHostTest, WithoutAnAdNetworkAVideoShowsNoVideoAndPaysNothing) {
  Shop& shop = *ui().Open<Shop>({TagState::Tag2});
  Click(shop.coinBox.btnFree);
  PopupBoxTipUI* tip = ui().GetView<PopupBoxTipUI>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Text(tip->lblText), "NoVido");  // no text 1029 in these tables: the tip shows its id
  EXPECT_EQ(Gold(), 0);
}

TEST_F(GameScreenHostTest, ATipShowsItsTextNotItsId) {
  Shop& shop = *ui().Open<Shop>({TagState::Tag1});
  Click(shop.groupInfo.listItem[1]->btnGold);  // 100 gold, none held
  PopupBoxTipUI* tip = ui().GetView<PopupBoxTipUI>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Text(tip->lblText), "Not enough gold");
}

}  // namespace

namespace {

TEST_F(GameScreenHostTest, PaidRewardNoticeNamesTheAmount) {
  engine::log::Capture quiet;  // the gold icon the box names is not among the shipped textures
  PlayerInfo::getInstance().SendReward(ItemType::Gold, 1500, true);
  EXPECT_EQ(Gold(), 1500);
  PopupBoxYesUI* box = UIManager::getInstance().GetView<PopupBoxYesUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->gameObject().activeSelf());
  EXPECT_FALSE(box->lblNum->gameObject().activeSelf());  // num 0
  EXPECT_EQ(Text(box->lblInfo), "You got 1.50K gold!");
  EXPECT_EQ(Text(box->lblTitle), "Reward");
  EXPECT_EQ(Text(box->lblBtnYesText), "Great");
}

}  // namespace
