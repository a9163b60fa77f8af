// The main screen and its level map: list arithmetic, snapping, the gold counter,
// tabs, level cells and the reward-box button.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "engine/ui/EventSystem.h"
#include "game/core/EventNames.h"
#include "game/ui/screens/EndlessUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainItem.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/widgets/PageView.h"
#include "support/RecordingAudio.h"

namespace {

class MainScreenTest : public ScreensTest {
 protected:
  Main& OpenMain(int levels = 20, int current = 4) {
    host->SetLevels(levels, current);
    return *ui().Open<Main>({BottomState::Main, 0, false});
  }
};

TEST_F(MainScreenTest, TwentyLevelsInRowsOfThree) {
  Main& main = OpenMain(20, 1);
  MainUI& map = *main.main;
  EXPECT_EQ(MainUI::mItemCountPerRow, 3);
  EXPECT_EQ(map.mListItemTotalCount, 20);
  EXPECT_EQ(map.pageTotal, 7);
  EXPECT_EQ(map.contentY, 1050);
  EXPECT_EQ(MainUI::PageTotal(21, 3), 7);
  EXPECT_EQ(MainUI::PageTotal(22, 3), 8);

  // The last row shows 19 and 20 and hides its third cell.
  engine::LoopListViewItem* row = map.OnGetItemByIndex(*map.mLoopListView, 6);
  ASSERT_NE(row, nullptr);
  const GroupItem& group = *row->gameObject().GetComponent<GroupItem>();
  EXPECT_EQ(group.mItemList[0]->levelItemData, 19);
  EXPECT_EQ(group.mItemList[1]->levelItemData, 20);
  EXPECT_TRUE(group.mItemList[1]->gameObject().activeSelf());
  EXPECT_FALSE(group.mItemList[2]->gameObject().activeSelf());
  EXPECT_EQ(map.curPageIndex, 6);
  EXPECT_EQ(map.OnGetItemByIndex(*map.mLoopListView, -1), nullptr);
}

TEST_F(MainScreenTest, StartRowHoldsTheCurrentLevel) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {20, 6}};
  for (const auto& [level, row] : cases) EXPECT_EQ(MainUI::StartRow(level, 3), row) << "level " << level;
}

TEST_F(MainScreenTest, DragEndSnapping) {
  struct Case {
    float v, x;
    int target;
  };
  // n = 4 throughout.
  const Case cases[] = {{30, 5, 4},  {-49, -5, 4}, {80, 5, 3},  {-80, 5, 4}, {80, -5, 4},
                        {-80, -5, 5}, {80, 0, 3},   {-80, 0, 5}, {50, 5, 3}};
  for (const Case& c : cases) EXPECT_EQ(MainUI::SnapTarget(c.v, 4, c.x), c.target) << "v " << c.v << " x " << c.x;
}

TEST_F(MainScreenTest, GoldLabelFollowsGoldOnly) {
  host->gold = 1250;
  Main& main = OpenMain();
  EXPECT_EQ(Text(main.lblGold), "1.25K");
  host->gold = 90;
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, FakeOtherItem{});
  EXPECT_EQ(Text(main.lblGold), "1.25K");
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, FakeGoldItem{});
  EXPECT_EQ(Text(main.lblGold), "90");
  // Closed screens stop listening.
  ui().Close<Main>();
  Run(0.1f);
  host->gold = 7;
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, FakeGoldItem{});
  EXPECT_EQ(Text(main.lblGold), "90");
}

TEST_F(MainScreenTest, MasksAndAnimationOnOpen) {
  host->SetLevels(20, 1);
  Main& main = *ui().Open<Main>({BottomState::Main, 0, true});
  EXPECT_TRUE(main.picLoadingMask->gameObject().activeSelf());
  EXPECT_NE(main.animator->currentState(), "MainOpen");
  Click(main.picLoadingMask);
  EXPECT_FALSE(main.picLoadingMask->gameObject().activeSelf());
  EXPECT_EQ(main.animator->currentState(), "MainOpen");
  EXPECT_FALSE(main.groupGuide->activeSelf());

  host->guide = true;
  main.animator->Stop();
  ui().Open<Main>({BottomState::Main});  // from the shop: masks and animation untouched
  EXPECT_TRUE(main.groupGuide->activeSelf());
  EXPECT_FALSE(main.picLoadingMask->gameObject().activeSelf());
  EXPECT_FALSE(main.animator->IsPlaying());
  Click(main.btnGuide);
  EXPECT_EQ(host->selectLevel, 1);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::Gameing});
}

TEST_F(MainScreenTest, TabsSwitchPanelsAndLevelType) {
  Main& main = OpenMain();
  Run(0.1f);
  EXPECT_TRUE(main.main->gameObject().activeSelf());
  EXPECT_FALSE(main.endless->gameObject().activeSelf());
  EXPECT_FALSE(main.bottomItems[1].btn->gameObject().activeInHierarchy());  // selected tab: no button
  Click(main.bottomItems[2].btn);
  Run(0.1f);
  EXPECT_TRUE(host->endless);
  EXPECT_FALSE(main.main->gameObject().activeSelf());
  EXPECT_TRUE(main.endless->gameObject().activeSelf());
  EXPECT_TRUE(main.bottomItems[2].groupSelect->activeSelf());
  EXPECT_FALSE(main.bottomItems[1].groupSelect->activeSelf());

  host->best = 1234;
  Click(main.bottomItems[2].btn);
  EXPECT_EQ(Text(main.endless->lblBestValue), "1234");
  Click(main.endless->btnPlay);
  EXPECT_EQ(host->states.back(), ScreenGameState::Gameing);
}

TEST_F(MainScreenTest, AddGoldOpensTheShopCoinPageWithTheShopTabSelected) {
  Main& main = OpenMain();
  Click(main.btnAddGold);
  Shop* shop = ui().GetView<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->gameObject().activeSelf());
  EXPECT_EQ(shop->curTag, TagState::Tag2);
  EXPECT_EQ(shop->animator->currentState(), "ShopCoinOpen");
  EXPECT_TRUE(main.bottomItems[0].groupSelect->activeSelf());
  EXPECT_TRUE(main.gameObject().activeSelf());  // stays open beneath
}

TEST_F(MainScreenTest, PressingACellStartsItsLevelHalfASecondLater) {
  Main& main = OpenMain(20, 4);
  MainItem& cell = *main.main->ItemTemp->mItemList[0];
  cell.RefreshItem(2);
  Click(cell.btnClick);
  EXPECT_EQ(host->selectLevel, 2);
  EXPECT_TRUE(main.picStartMask->gameObject().activeSelf());
  Run(0.45f);
  EXPECT_TRUE(host->states.empty());
  Run(0.1f);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::Gameing});
}

TEST_F(MainScreenTest, NewlyUnlockedLevelPlaysItsUnlock) {
  Main& main = OpenMain(20, 5);
  host->newUnlocks = {5};
  MainItem& cell = *main.main->ItemTemp->mItemList[0];
  cell.RefreshItem(5);
  EXPECT_EQ(cell.animator->currentState(), "LevelUnlock");
  EXPECT_TRUE(cell.picBg1->gameObject().activeSelf());
  EXPECT_TRUE(cell.picLock1->gameObject().activeSelf());
  EXPECT_TRUE(cell.picDian->gameObject().activeSelf());
  Run(0.9f);
  EXPECT_TRUE(host->IsNewUnlock(5));
  Run(0.1f);
  EXPECT_FALSE(host->IsNewUnlock(5));
  EXPECT_FALSE(cell.picBg1->gameObject().activeSelf());
  EXPECT_FALSE(cell.picLock1->gameObject().activeSelf());
  EXPECT_TRUE(cell.picDian->gameObject().activeSelf());
  cell.RefreshItem(5);
  EXPECT_FALSE(cell.picDian->gameObject().activeSelf());
}

// A level cleared before the map showed it (played on from the result screen) is not
// new: no dot, no unlock.
TEST_F(MainScreenTest, AClearedLevelShowsNoNewDot) {
  Main& main = OpenMain(20, 7);  // levels 1-6 cleared
  host->newUnlocks = {5, 7};
  MainItem& cell = *main.main->ItemTemp->mItemList[0];
  cell.RefreshItem(5);
  EXPECT_FALSE(cell.picDian->gameObject().activeSelf());
  EXPECT_FALSE(cell.picBg1->gameObject().activeSelf());
  EXPECT_FALSE(host->IsNewUnlock(5));
  cell.RefreshItem(7);
  EXPECT_TRUE(cell.picDian->gameObject().activeSelf());
}

// The list reuses cells while it scrolls: a cell taken for another level mid-unlock
// leaves the unlock to the level's next cell, which goes on from where it was, and the
// level is no longer new once its unlock has played out.
TEST_F(MainScreenTest, AnUnlockSurvivesItsCellBeingReused) {
  Main& main = OpenMain(20, 5);
  host->newUnlocks = {5};
  MainItem& first = *main.main->ItemTemp->mItemList[0];
  MainItem& second = *main.main->ItemTemp->mItemList[1];
  first.RefreshItem(5);
  Run(0.5f);
  first.RefreshItem(6);  // scrolled: the cell now shows level 6
  EXPECT_FALSE(first.picBg1->gameObject().activeSelf());
  EXPECT_TRUE(host->IsNewUnlock(5));
  second.RefreshItem(5);  // level 5 comes back in another cell, half played
  EXPECT_EQ(second.animator->currentState(), "LevelUnlock");
  EXPECT_NEAR(second.animator->stateTime(), 0.5f, 0.05f);
  EXPECT_TRUE(second.picBg1->gameObject().activeSelf());
  Run(0.5f);
  EXPECT_FALSE(host->IsNewUnlock(5));
  EXPECT_FALSE(second.picBg1->gameObject().activeSelf());
  second.RefreshItem(5);  // and it plays no more
  EXPECT_FALSE(second.picBg1->gameObject().activeSelf());

  // A level whose cell was reused and that came back only after its unlock's time is
  // no longer new: it does not play again on the next visit.
  host->newUnlocks = {7};
  first.RefreshItem(7);
  first.RefreshItem(8);
  Run(1.0f);
  EXPECT_TRUE(host->IsNewUnlock(7));
  second.RefreshItem(7);
  EXPECT_FALSE(host->IsNewUnlock(7));
  EXPECT_FALSE(second.picBg1->gameObject().activeSelf());
}

// Cleared, current and locked cells look different, by shape as well as colour: stars,
// a ring, a lock. A cleared level lights its best run's stars; the level to play next
// shows the furthest a run got once one has tried.
TEST_F(MainScreenTest, CellsShowClearedCurrentAndLockedLevels) {
  Main& main = OpenMain(20, 5);
  host->stars = {{2, 3}, {3, 1}};
  host->bestPercent = {{5, 37}, {9, 50}};
  MainItem& cell = *main.main->ItemTemp->mItemList[0];
  struct Case {
    int level;
    bool unlocked, done, current;
    int stars;
    const char* best;  // nullptr: none shown
  };
  for (const Case& c : {Case{2, true, true, false, 3, nullptr}, Case{3, true, true, false, 1, nullptr},
                        Case{5, true, false, true, 0, "37%"}, Case{9, false, false, false, 0, nullptr}}) {
    SCOPED_TRACE(c.level);
    cell.RefreshItem(c.level);
    EXPECT_EQ(cell.GroupUnlock->activeSelf(), c.unlocked);
    EXPECT_EQ(cell.GroupLock->activeSelf(), !c.unlocked);
    EXPECT_EQ(cell.picDone->activeSelf(), c.done);
    EXPECT_EQ(cell.picCurrent->activeSelf(), c.current);
    for (size_t k = 0; k < 3; ++k) {
      ASSERT_NE(cell.starsOn[k].Get(), nullptr);
      EXPECT_EQ(cell.starsOn[k]->activeSelf(), static_cast<int>(k) < c.stars) << "star " << k + 1;
    }
    EXPECT_EQ(cell.lblBest->gameObject().activeSelf(), c.best != nullptr);
    if (c.best) {
      EXPECT_EQ(Text(cell.lblBest), c.best);
    }
  }
}

TEST_F(MainScreenTest, BoxButtonShowsWhileTheBoxIsOnOffer) {
  host->boxOnOffer = true;
  Main& main = OpenMain();
  EXPECT_TRUE(main.main->btnBox->gameObject().activeSelf());
  EventManager::Call(EventNames::OnBoxReward);
  EXPECT_FALSE(main.main->btnBox->gameObject().activeSelf());
}

// With no levels the map has no rows, so none is nearest its snap point when a drag ends.
TEST_F(MainScreenTest, ADragEndingWithNoRowUnderTheSnapPointSetsNoSnapTarget) {
  Main& main = OpenMain(0, 1);
  Run(0.1f);
  engine::LoopListView& list = *main.main->mLoopListView;
  ASSERT_EQ(list.GetShownItemByIndex(list.CurSnapNearItemIndex()), nullptr);
  main.main->OnEndDrag();
  Run(0.1f);
  EXPECT_EQ(list.CurSnapTargetItemIndex(), -1);
}

// The guide's arrow is bound in the shipped template: a finger on it turns the tips'
// pages, from the last back to the first, with one click sound each press.
TEST_F(MainScreenTest, TheGuidesArrowTurnsItsTipsFromTheTemplate) {
  RecordingAudio audio;
  auto& events = engine::CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
  host->guide = true;
  Main& main = OpenMain();
  Run(0.1f);
  engine::Transform& guide = main.groupGuide->transform();
  auto* pager = guide.Find("guidePages")->gameObject().GetComponent<PageView>();
  auto* arrow = guide.Find("btnGuideNext")->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_TRUE(pager && arrow);
  EXPECT_EQ(pager->totalPage, 3);

  auto press = [&] {
    const engine::Vec2 at = arrow->ScreenCenter();
    events.ProcessPointer(0, engine::TouchPhase::Began, at);
    events.ProcessPointer(0, engine::TouchPhase::Ended, at);
    Run(1.0f);
  };
  const float page = pager->rectSize.x;
  engine::Transform& content = pager->m_ScrollRect->content()->transform();
  for (int expected : {2, 3, 1}) {
    audio.Clear();
    press();
    EXPECT_EQ(pager->selectPage, expected);
    EXPECT_NEAR(content.localPosition().x, -page * static_cast<float>(expected - 1), 1);
    EXPECT_EQ(audio.PlayCount(), 1u);
    EXPECT_EQ(audio.Plays("ButtonClick"), 1);
  }
}

}  // namespace
