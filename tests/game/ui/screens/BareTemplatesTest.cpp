// A modded template that lacks a screen's objects leaves those widgets out; opening,
// pressing through and closing the screen still works.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "engine/platform/Log.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/Box.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/screens/Setting.h"
#include "game/ui/screens/Shop.h"

namespace {

class BareTemplatesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Assets::SetRoot(CC_TEST_FIXTURES "/screens");
    host->SetLevels(5, 1);
    host->skins = {{1, "Classic", "", "0", {"Circle"}, true, true, true}};
  }
};

TEST_F(BareTemplatesTest, ScreensWithoutTheirObjectsOpenAndClose) {
  engine::log::Capture log;
  Main& main = *ui().Open<Main>({BottomState::Main, 0, true});
  main.OnMainBottomStateChange(BottomState::Endless, 0);
  main.OnMainBottomStateChange(BottomState::Shop, 1);
  ui().GetView<Shop>()->OnShopTagStateChange(TagState::Tag1, true);
  ui().Open<BattleUI>()->CloseGuide();
  host->run.progress = 0.5f;
  GameResult& result = *ui().Open<GameResult>({std::any()});
  result.DoReward(true);
  Restart& revive = *ui().Open<Restart>();
  revive.OnRestart();
  ui().Open<Box>();
  ui().Open<Setting>();
  LoadSceneUI& loading = *ui().Open<LoadSceneUI>();
  loading.Init(1, [] {}, true);
  loading.SetProgress(1);
  Run(1);
  for (const char* name : {"Main", "Shop", "BattleUI", "GameResult", "Box", "Setting"})
    ui().dicView.at(name)->Show(false, 0, {});
  Run(2);
  EXPECT_EQ(host->paid, std::vector<double>{700});  // no gold collected, the bonus
  EXPECT_EQ(host->calls.back(), "Restart");
  EXPECT_FALSE(result.gameObject().activeSelf());
  // Each button a screen binds and its template lacks is said, and nothing worse.
  EXPECT_GT(log.Count(engine::log::Level::Warning), 0u);
  for (const auto& line : log.Entries()) EXPECT_EQ(line.text, "SetBtnFunc: no button to bind");
}

}  // namespace
