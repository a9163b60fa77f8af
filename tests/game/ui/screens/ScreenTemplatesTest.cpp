// Every shipped screen template builds, and holds the objects its screen looks up.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "engine/platform/Log.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/Box.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainItem.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/EndlessUI.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/screens/Setting.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/screens/ShopGroupItem.h"

namespace {

// Loads the shipped screen templates through LoadView and checks that the widgets and animation
// states the screen code relies on are really in them. The first test walks through the views,
// holding a log capture open so that a message logged while they are built also fails it. The
// other two check rules that tie a template to its code: a locked level's button sits inside the
// group that gets hidden, and a close animation lasts as long as the view's close time.
class ScreenTemplatesTest : public ScreensTest {};

TEST_F(ScreenTemplatesTest, EveryViewBuildsWithItsWidgetsAndNoWarnings) {
  host->SetLevels(20, 4);
  // One skin is enough to make the shop build one cell, whose widgets are checked further down.
  host->skins = {{1, "Classic", "The first ball", "0", {"Circle"}, true, true, true}};
  // The capture starts before the first view is loaded, so it also holds what the loading itself
  // logs. Its entries are judged at the end of the test.
  engine::log::Capture capture;
  Main* main = ui().LoadView<Main>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->btnSetting && main->btnAddGold && main->lblGold && main->main && main->endless);
  // The pointers are joined into one condition, so a failure shows that something in the list is
  // missing but not which one. Split the line to find it.
  EXPECT_TRUE(main->groupGuide && main->btnGuide && main->picStartMask && main->picLoadingMask && main->animator);
  for (const BottomItem& tab : main->bottomItems) EXPECT_TRUE(tab.btn && tab.groupNormal && tab.groupSelect);
  MainUI& map = *main->main;
  EXPECT_TRUE(map.btnBox && map.Content && map.mLoopListView && map.ItemTemp && map.picScrollbar);
  EXPECT_EQ(MainUI::mItemCountPerRow, 3);
  EXPECT_TRUE(main->endless->btnPlay && main->endless->lblBestValue && main->endless->lblScoreValue);

  BattleUI* hud = ui().LoadView<BattleUI>();
  EXPECT_TRUE(hud->groupGold && hud->groupScore && hud->lblGold && hud->lblScore && hud->picGuideMask);
  EXPECT_TRUE(hud->picGold && hud->picScore && hud->picStartMask && hud->tweenStartMask);

  GameResult* result = ui().LoadView<GameResult>();
  EXPECT_TRUE(result->groupNormalTitle && result->groupEndlessTitle && result->groupNormalComplete);
  EXPECT_TRUE(result->groupNormalFail && result->groupEndlessInfo && result->groupNormalInfo && result->picClosMask);
  EXPECT_TRUE(result->lblLevel && result->lblLevelSlider && result->lblAddGold && result->lblRewardValue);
  EXPECT_TRUE(result->lblScore && result->btnBack && result->btnNext && result->btnReward && result->btnAgain);
  for (const auto& bar : result->levelSliderArray) EXPECT_TRUE(bar);

  Restart* revive = ui().LoadView<Restart>();
  EXPECT_TRUE(revive->btnClose && revive->btnRestart && revive->btnGold && revive->lblTime && revive->lblGold);
  EXPECT_TRUE(revive->picClosMask && revive->picProgress && revive->objTimeing && revive->objRestart);
  EXPECT_TRUE(revive->objTimeOver && revive->aniTimeing && revive->aniRestart && revive->aniTimeOver);

  Shop* shop = ui().LoadView<Shop>();
  for (const TagItem& tab : shop->tagItems) EXPECT_TRUE(tab.btnTag && tab.groupSelect && tab.groupNormal);
  EXPECT_TRUE(shop->btnClose && shop->groupInfo.content && shop->coinBox.lblGold && shop->coinBox.btnFree);
  EXPECT_TRUE(shop->animator && shop->picCloseMask);
  // The skin cells are not part of the loaded shop; the refresh makes one for each skin the host
  // offers. The count is asserted first because the next line indexes the list, which would be out
  // of range if it were empty.
  shop->groupInfo.OnRefresh();
  ASSERT_EQ(shop->groupInfo.listItem.size(), 1u);
  const ShopGroupItem& cell = *shop->groupInfo.listItem[0];
  EXPECT_TRUE(cell.lblName && cell.lblDes && cell.picIcon && cell.objEquipTip && cell.objSelect && cell.objLockTip);
  EXPECT_TRUE(cell.btnEquip && cell.btnVideo && cell.btnGold && cell.btnSelect && cell.lblGold && cell.btnEquiped);
  EXPECT_TRUE(cell.unlockTween);

  Box* box = ui().LoadView<Box>();
  EXPECT_TRUE(box->lblRewardGold && box->btnVido && box->btnClose && box->picCloseMask && box->animator);
  Setting* setting = ui().LoadView<Setting>();
  EXPECT_TRUE(setting->btnClose && setting->btnSound && setting->btnMusic && setting->btnVibrate && setting->animator);
  // The on and off images are held in arrays, so each element is checked by itself. A new toggle
  // on this screen needs its array added to the list.
  for (const auto* images : {&setting->soundArray, &setting->musicArray, &setting->vibrateArray})
    for (const auto& i : *images) EXPECT_TRUE(i);
  PauseUI* pause = ui().LoadView<PauseUI>();
  EXPECT_TRUE(pause->btnResume && pause->btnHome && pause->btnSound && pause->btnMusic && pause->btnVibrate);
  for (const auto* images : {&pause->soundArray, &pause->musicArray, &pause->vibrateArray})
    for (const auto& i : *images) EXPECT_TRUE(i);
  EXPECT_TRUE(hud->btnPause && hud->hudBand);
  LoadSceneUI* loading = ui().LoadView<LoadSceneUI>();
  EXPECT_TRUE(loading->picSlider && loading->lblSlider);

  // Every animation state the screens play exists where they play it.
  const auto has = [](const engine::Animator* a, const char* state) {
    // A missing animator counts as a missing state, so the test reports a failed check instead of
    // crashing on a null pointer.
    if (!a) return false;
    for (const auto& s : a->states)
      if (s.name == state) return true;
    return false;
  };
  EXPECT_TRUE(has(main->animator.Get(), "MainOpen"));
  // The level cell's animator is reached through the row template, so no row has to be shown by
  // the list first.
  MainItem* first = map.ItemTemp->mItemList[0].Get();
  EXPECT_TRUE(has(first->animator.Get(), "LevelUnlock"));
  // State names are matched as exact text, so renaming a state in a template without changing the
  // code that plays it fails here.
  for (const char* s : {"Open", "Close"}) EXPECT_TRUE(has(result->animator.Get(), s)) << s;
  for (const char* s : {"RestartOpen", "RestartClose"}) EXPECT_TRUE(has(revive->animator.Get(), s)) << s;
  EXPECT_TRUE(has(revive->aniTimeing.Get(), "waitdie"));
  EXPECT_TRUE(has(revive->aniRestart.Get(), "Nodie"));
  EXPECT_TRUE(has(revive->aniTimeOver.Get(), "DIE"));
  // The shop has two pairs of states because it can open on its coin page: going there from the
  // main screen's add-gold button plays "ShopCoinOpen".
  for (const char* s : {"ShopOpen", "ShopCoinOpen", "ShopClose", "ShopCoinClose"})
    EXPECT_TRUE(has(shop->animator.Get(), s)) << s;
  EXPECT_TRUE(has(cell.unlockTween.Get(), "Unlock"));
  for (const char* s : {"BoxOpen", "BoxClose"}) EXPECT_TRUE(has(box->animator.Get(), s)) << s;
  for (const char* s : {"SettingOpen", "SettingClose"}) EXPECT_TRUE(has(setting->animator.Get(), s)) << s;

  // Each captured message becomes a failure carrying its own text. A template can therefore hold
  // every widget and still fail, if building it logged something.
  for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.text;
}

// A locked level's button is inside "GroupUnlock", so hiding that group takes the
// button away with it.
TEST_F(ScreenTemplatesTest, LockedLevelCellHasNoPressableButton) {
  // Level 1 is the current level, so level 5 is still locked and level 1 is open.
  host->SetLevels(20, 1);
  Main* main = ui().LoadView<Main>();
  MainItem& cell = *main->main->ItemTemp->mItemList[0];
  cell.RefreshItem(5);
  EXPECT_FALSE(cell.GroupUnlock->activeSelf());
  EXPECT_TRUE(cell.GroupLock->activeSelf());
  const engine::Transform* parent = cell.btnClick->transform().parent();
  ASSERT_NE(parent, nullptr);
  // Compares the objects themselves, so the button must be a direct child of the group. Putting
  // another object between them would fail this check even though hiding the group would still
  // hide the button.
  EXPECT_EQ(&parent->gameObject(), cell.GroupUnlock.Get());
  // The same cell is then given an open level, because the list reuses its cells: the group hidden
  // for level 5 has to come back for level 1.
  cell.RefreshItem(1);
  EXPECT_TRUE(cell.GroupUnlock->activeSelf());
}

// A view closes after its close time; a close animation that ended sooner would leave
// an invisible mask swallowing taps for the rest of it.
TEST_F(ScreenTemplatesTest, CloseAnimationsLastAsLongAsTheirViewsTakeToClose) {
  const auto length = [](const engine::Animator* animator, const std::string& state) {
    // A missing animator or state gives -1, which cannot equal a real close time, so it fails the
    // comparison rather than passing unnoticed.
    if (animator)
      for (const engine::AnimState& s : animator->states)
        if (s.name == state) return s.duration;
    return -1.0f;
  };
  host->skins = {{1, "Classic", "The first ball", "0", {"Circle"}, true, true, true}};
  // The length in the template and the constant in the code are two separate values that must
  // agree. Changing either one means changing the other.
  EXPECT_FLOAT_EQ(length(ui().LoadView<GameResult>()->animator.Get(), "Close"), GameResult::kCloseTime);
  EXPECT_FLOAT_EQ(length(ui().LoadView<Restart>()->animator.Get(), "RestartClose"), Restart::kCloseTime);
  EXPECT_FLOAT_EQ(length(ui().LoadView<Box>()->animator.Get(), "BoxClose"), Box::kCloseTime);
  EXPECT_FLOAT_EQ(length(ui().LoadView<Setting>()->animator.Get(), "SettingClose"), Setting::kCloseTime);
  Shop* shop = ui().LoadView<Shop>();
  // The shop has one close time but two close animations, one for each way it can be open, so both
  // must last equally long.
  EXPECT_FLOAT_EQ(length(shop->animator.Get(), "ShopClose"), Shop::kCloseTime);
  EXPECT_FLOAT_EQ(length(shop->animator.Get(), "ShopCoinClose"), Shop::kCloseTime);
}

}  // namespace
