// The battle HUD: score group by mode, the start mask's time, the two counters and
// the guide.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "game/core/EventNames.h"
#include "game/ui/screens/BattleUI.h"

namespace {

class BattleUITest : public ScreensTest {};

TEST_F(BattleUITest, NormalRunCountsGoldAndIgnoresCannons) {
  host->run.triggerGoldCount = 0;
  BattleUI& hud = *ui().Open<BattleUI>();
  EXPECT_FALSE(hud.groupScore->activeSelf());
  EXPECT_EQ(Text(hud.lblGold), "0");
  host->run.triggerGoldCount = 1500;
  host->run.score = 9;
  const int summaries = host->runSummaries;
  EventManager::Call(EventNames::OnTriggerGold);
  EventManager::Call(EventNames::OnEnterCannon);
  EXPECT_EQ(Text(hud.lblGold), "1.50K");
  EXPECT_EQ(Text(hud.lblScore), "0");
  EXPECT_EQ(host->runSummaries, summaries);  // a coin reads one number, not a run summary
}

TEST_F(BattleUITest, EndlessRunShowsAndCountsTheScore) {
  host->endless = true;
  BattleUI& hud = *ui().Open<BattleUI>();
  EXPECT_TRUE(hud.groupScore->activeSelf());
  host->run.score = 12;
  const int summaries = host->runSummaries;
  EventManager::Call(EventNames::OnEnterCannon);
  EXPECT_EQ(Text(hud.lblScore), "12");
  EXPECT_EQ(host->runSummaries, summaries);

  // Closed, and reopened for a normal run: the score handler is gone.
  ui().Close<BattleUI>();
  Run(0.1f);
  host->endless = false;
  ui().Open<BattleUI>();
  EXPECT_FALSE(hud.groupScore->activeSelf());
  host->run.score = 40;
  EventManager::Call(EventNames::OnEnterCannon);
  EXPECT_EQ(Text(hud.lblScore), "0");
}

TEST_F(BattleUITest, StartMaskStaysForItsTweensDelayAndDuration) {
  BattleUI& hud = *ui().Open<BattleUI>();
  ASSERT_NE(hud.tweenStartMask.Get(), nullptr);
  EXPECT_FLOAT_EQ(hud.tweenStartMask->delay, 0.2f);
  EXPECT_FLOAT_EQ(hud.tweenStartMask->duration, 0.5f);
  EXPECT_TRUE(hud.picStartMask->gameObject().activeSelf());
  Run(0.65f);
  EXPECT_TRUE(hud.picStartMask->gameObject().activeSelf());
  Run(0.1f);
  EXPECT_FALSE(hud.picStartMask->gameObject().activeSelf());
}

TEST_F(BattleUITest, GuideFollowsTheFlagUntilClosed) {
  BattleUI& hud = *ui().Open<BattleUI>();
  EXPECT_FALSE(hud.picGuideMask->activeSelf());
  host->guide = true;
  ui().Open<BattleUI>();
  EXPECT_TRUE(hud.picGuideMask->activeSelf());
  hud.CloseGuide();
  EXPECT_FALSE(hud.picGuideMask->activeSelf());
}

TEST_F(BattleUITest, CoinIconsTakeTheColourGroupsGoldTint) {
  host->run.goldColor = "FF000080";
  BattleUI& hud = *ui().Open<BattleUI>();
  EXPECT_FLOAT_EQ(hud.picGold->color().r, 1);
  EXPECT_FLOAT_EQ(hud.picGold->color().g, 0);
  EXPECT_NEAR(hud.picScore->color().a, 128 / 255.0f, 1e-3);
}

// The card says its line until play starts, however long the player looks; a run with
// no hint (a level played again, a level without a new idea) opens with none left
// over, and the first-play guide keeps the course's foot for its own tip.
TEST_F(BattleUITest, TheHintCardShowsItsLineUntilTheFirstTap) {
  host->run.hint = "Ice shatters";
  BattleUI& hud = *ui().Open<BattleUI>();
  ASSERT_NE(hud.groupHint.Get(), nullptr);
  EXPECT_TRUE(hud.groupHint->activeSelf());
  EXPECT_EQ(Text(hud.lblHint), "Ice shatters");
  Run(20);
  EXPECT_TRUE(hud.groupHint->activeSelf());
  EventManager::Call(EventNames::OnHintEnd);
  EXPECT_FALSE(hud.groupHint->activeSelf());

  ui().Open<BattleUI>();
  EXPECT_TRUE(hud.groupHint->activeSelf());
  host->run.hint.clear();
  ui().Open<BattleUI>();
  EXPECT_FALSE(hud.groupHint->activeSelf());

  host->run.hint = "Ice shatters";
  host->guide = true;
  ui().Open<BattleUI>();
  EXPECT_FALSE(hud.groupHint->activeSelf());
}

// "PERFECT" pops up a moment after each Perfect tap, with the count from the second one
// in a row; the coin's worth shows under the gold while the combo lasts.
TEST_F(BattleUITest, PerfectTapsPopUpWithTheirComboAndTheCoinsWorthStaysUntilItEnds) {
  UseShippedTexts();
  BattleUI& hud = *ui().Open<BattleUI>();
  ASSERT_NE(hud.comboNormal.group.Get(), nullptr);
  EXPECT_FALSE(hud.comboNormal.group->activeSelf());
  EXPECT_FALSE(hud.lblGoldBonus->gameObject().activeSelf());

  EventManager::Call(EventNames::OnComboChange, 1);
  EXPECT_TRUE(hud.comboNormal.group->activeSelf());
  EXPECT_FALSE(hud.comboNormal.lblCombo->gameObject().activeSelf());
  EXPECT_FALSE(hud.lblGoldBonus->gameObject().activeSelf());  // one Perfect tap: coins as they are

  Run(BattleUI::kComboTime - 0.2f);
  host->coinMultiplier = 2;
  EventManager::Call(EventNames::OnComboChange, 3);
  EXPECT_EQ(Text(hud.comboNormal.lblCombo), "COMBO 3");
  EXPECT_TRUE(hud.comboNormal.lblCombo->gameObject().activeSelf());
  EXPECT_EQ(Text(hud.lblGoldBonus), "x2");
  Run(BattleUI::kComboTime - 0.2f);  // the second pop-up keeps its own time
  EXPECT_TRUE(hud.comboNormal.group->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(hud.comboNormal.group->activeSelf());
  EXPECT_TRUE(hud.lblGoldBonus->gameObject().activeSelf());

  EventManager::Call(EventNames::OnComboChange, 0);
  EXPECT_FALSE(hud.lblGoldBonus->gameObject().activeSelf());
  EventManager::Call(EventNames::OnComboChange, 2);
  ui().Open<BattleUI>();  // a new run starts with none
  EXPECT_FALSE(hud.comboNormal.group->activeSelf());
  EXPECT_FALSE(hud.lblGoldBonus->gameObject().activeSelf());

  ui().Close<BattleUI>();
  Run(0.1f);
  host->endless = true;  // the endless score has the band's middle
  ui().Open<BattleUI>();
  EventManager::Call(EventNames::OnComboChange, 1);
  EXPECT_FALSE(hud.comboNormal.group->activeSelf());
  EXPECT_TRUE(hud.comboEndless.group->activeSelf());
}

}  // namespace
