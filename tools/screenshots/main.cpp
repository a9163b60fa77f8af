// Opens every screen headless over sample data and writes OUTDIR/<View>.png, in the
// system's language (LANG=zh_CN.UTF-8 for the Chinese screens).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/platform/Locale.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/Box.h"
#include "game/ui/screens/GameResult.h"
#include "game/app/GameSetup.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/screens/Setting.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/views/UIManager.h"

namespace {

// Sample progress: level 7 of 30 reached, 6 newly unlocked, a few skins.
class SampleHost : public ScreenHost {
 public:
  // These three fields are what main() changes between shots, through Shooter::host, before it
  // opens a screen. The getters below return whatever they hold at the moment of the call, and the
  // other answers are constants.
  bool endless = false;
  bool guide = false;
  ScreenRun run;
  bool IsNewUserGuide() const override { return guide; }
  double Gold() const override { return 1250; }
  int CurrLevelId() const override { return 7; }
  int LevelCount() const override { return 30; }
  // Ids 1 to 6 give Unlock, 7 gives Locking and 8 to 30 give Lock, while 0 or 31 gives nullopt.
  // The 7 and the 30 repeat CurrLevelId() and LevelCount(), so change them together.
  std::optional<ScreenLevelState> LevelState(int id) const override {
    if (id < 1 || id > 30) return std::nullopt;
    return id < 7 ? ScreenLevelState::Unlock : id == 7 ? ScreenLevelState::Locking : ScreenLevelState::Lock;
  }
  bool IsShowBoxReward() const override { return true; }
  int BoxRewardMultiple() const override { return 3; }
  double EndLessBestScore() const override { return 1234; }
  bool IsEndless() const override { return endless; }
  void SetEndless(bool e) override { endless = e; }
  ScreenRun CurrentRun() const override { return run; }
  std::vector<ScreenSkin> Skins() const override {
    return {{1, "Classic", "Where every climb begins", "0", {"Circle"}, true, true, true},
            {2, "Ember", "Leaves a warm trail", "500", {"Circle"}, true, false, true},
            {3, "Frost", "Cool under pressure", "1200", {"Circle"}, false, false, true},
            {4, "Comet", "Watch a video to unlock", "1", {"Circle"}, false, false, false},
            {5, "Nova", "Shines on every cannon", "3000", {"Circle"}, false, false, true}};
  }
  // Tips are dropped, so a message sent through the host leaves no trace in a picture.
  void ShowTip(const std::string&) override {}
};

// Members are destroyed in reverse order, so the stage, which is given a raw pointer to the
// renderer, goes before it. Keep renderer declared above stage.
struct Shooter {
  engine::Engine engine;
  std::unique_ptr<engine::HeadlessRenderer> renderer;
  engine::RenderStage stage;
  // Non-owning: main() moves the owning pointer into ScreenHost::Install, so do not use this after
  // another host is installed.
  SampleHost* host = nullptr;
  std::string outDir;
  // Counts pictures that could not be taken or written. A failure does not stop the run; it only
  // makes main() return 1 at the end.
  int failures = 0;

  // Advances simulated time in fixed steps without waiting, so animations reach the same point
  // however fast the machine is. Part steps round up: 0.04 seconds takes two steps.
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) engine.Step(1.0f / 30);
  }
  void Save(const std::string& name) {
    // The capture must be requested before the step, because that step draws the frame to be
    // taken. The picture therefore shows the screen one step later than the preceding Frames()
    // call left it.
    stage.CaptureNextFrame();
    engine.Step(1.0f / 30);
    engine::Image image;
    std::string error;
    const std::string file = outDir + "/" + name + ".png";
    // When no frame was captured, SavePng is not called and error stays empty, which is how the
    // message below tells the two failures apart.
    if (!stage.TakeCapture(image) || !engine::SavePng(image, file, error)) {
      std::fprintf(stderr, "screenshots: %s: %s\n", file.c_str(), error.empty() ? "no frame" : error.c_str());
      ++failures;
    }
  }
  void HideAll() {
    // Views are switched off rather than destroyed, and empty slots in the list are skipped. The
    // step afterwards runs once with them inactive before the next screen opens.
    for (auto& view : UIManager::getInstance().listView)
      if (view) view->gameObject().SetActive(false);
    engine.Step(1.0f / 30);
  }
};

// A plain backdrop where the running course would be.
void AddWorldBackdrop() {
  // This object is not one of UIManager's views, so HideAll() leaves it on and it stays for every
  // shot after the call.
  engine::GameObject& g = engine::CreateGameObject("World");
  g.AddComponent<engine::RectTransform>();
  auto& canvas = g.AddComponent<engine::Canvas>();
  // The low order sorts it behind canvases with a higher one.
  canvas.SetSortingOrder(-100);
  g.AddComponent<engine::CanvasScaler>();
  auto& image = g.AddComponent<engine::UiImage>();
  image.SetColor(engine::Color{0.16f, 0.27f, 0.55f, 1});
  image.raycastTarget = false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: screenshots OUTDIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const int width = argc == 4 ? std::atoi(argv[2]) : 720;
  const int height = argc == 4 ? std::atoi(argv[3]) : 1280;
  Shooter s;
  s.outDir = argv[1];
  std::filesystem::create_directories(s.outDir);
  engine::Screen::SetSize(width, height);
  // The renderer gets the same size as Screen, so layout and picture agree.
  s.renderer = std::make_unique<engine::HeadlessRenderer>(width, height);
  s.stage.SetRenderer(s.renderer.get());
  s.engine.SetStage(engine::StageSlot::Render, &s.stage);
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  engine::Assets::SetRoot(engine::Assets::FindRoot(engine::ProgramDirectory(), "cannon-climb"));
  // The words from the shipped text table, in the system's language as the game picks it.
  DataModuleManger::getInstance().RegisterDataModule();
  LanguageManager::SelectStartLanguage(engine::PreferredLanguages());
  // Every clip lookup answers null, so the run needs no sound files.
  SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
  auto host = std::make_unique<SampleHost>();
  // Taken before the move below, which leaves the local pointer empty. The host is installed
  // before the first Open(), so screens can query it from the start.
  s.host = host.get();
  ScreenHost::Install(std::move(host));
  UIManager& ui = UIManager::getInstance();
  ui.SetUIRoot(&engine::CreateGameObject("UIRoot").transform());

  LoadSceneUI* loading = ui.Open<LoadSceneUI>();
  loading->Init(1, {}, true);
  loading->SetProgress(0.62f);
  s.Frames(0.5f);
  s.Save("LoadSceneUI");
  s.HideAll();

  ui.Open<Main>({BottomState::Main, 0, false});
  s.Frames(1.2f);
  s.Save("Main");
  // The endless page is a state of the open Main view, not a screen of its own. It is switched
  // back before Setting opens, since Main is not hidden first.
  ui.GetView<Main>()->OnMainBottomStateChange(BottomState::Endless, 0);
  s.Frames(0.6f);
  s.Save("EndlessUI");
  ui.GetView<Main>()->OnMainBottomStateChange(BottomState::Main, 0);
  s.Frames(0.3f);
  ui.Open<Setting>();
  s.Frames(0.6f);
  s.Save("Setting");
  s.HideAll();
  // HideAll() switched Main off too, so it is opened again before Box.
  ui.Open<Main>({BottomState::Main});
  s.Frames(0.3f);
  ui.Open<Box>();
  s.Frames(0.6f);
  s.Save("Box");
  s.HideAll();
  // Raised before Main opens and dropped after the shot, so the shop pictures are taken without
  // the guide.
  s.host->guide = true;
  ui.Open<Main>({BottomState::Main});
  s.Frames(0.6f);
  s.Save("MainGuide");
  s.host->guide = false;
  s.HideAll();

  ui.Open<Shop>({TagState::Tag1});
  s.Frames(0.6f);
  s.Save("Shop");
  ui.GetView<Shop>()->OnShopTagStateChange(TagState::Tag2, true);
  s.Frames(0.6f);
  s.Save("ShopCoins");
  s.HideAll();

  AddWorldBackdrop();
  // Values are matched to ScreenRun's fields by position, so reordering those fields changes the
  // samples. This list gives seven values and leaves later fields at their defaults; the endless
  // run below gives nine.
  s.host->run = {false, 12, 0, 7, false, 0.37f, ""};
  s.host->guide = true;
  ui.Open<BattleUI>();
  // Sent after Open(), since before it there would be no BattleUI to receive the event.
  EventManager::Call(EventNames::OnTriggerGold);
  s.Frames(1.0f);
  s.Save("BattleUI");
  // BattleUI is not hidden before Restart and PauseUI open, so the guide is closed on the live
  // view as well as cleared in the host.
  ui.GetView<BattleUI>()->CloseGuide();
  s.host->guide = false;
  ui.Open<Restart>();
  s.Frames(1.5f);
  s.Save("Restart");
  ui.Open<PauseUI>();
  s.Frames(0.5f);
  s.Save("PauseUI");
  s.HideAll();
  // The argument is an empty std::any in all four result shots; what differs between them is the
  // host's run and endless flag.
  ui.Open<GameResult>({std::any()});
  s.Frames(2.0f);
  s.Save("GameResult");
  s.HideAll();
  s.host->run = {false, 35, 0, 7, true, 1.0f, ""};
  ui.Open<GameResult>({std::any()});
  s.Frames(2.0f);
  s.Save("GameResultClear");
  s.HideAll();
  s.host->run = {false, 41, 0, 30, true, 1.0f, ""};  // the last level
  ui.Open<GameResult>({std::any()});
  s.Frames(2.0f);
  s.Save("GameResultAllClear");
  s.HideAll();
  // Screens can ask for the mode through IsEndless() or through CurrentRun(), so both are set to
  // agree.
  s.host->endless = true;
  s.host->run = {true, 20, 1234, 0, false, 0, "", 1234, true};
  ui.Open<BattleUI>();
  EventManager::Call(EventNames::OnTriggerGold);
  EventManager::Call(EventNames::OnEnterCannon);
  s.Frames(1.0f);
  s.Save("BattleUIEndless");
  s.HideAll();
  ui.Open<GameResult>({std::any()});
  s.Frames(2.0f);
  s.Save("GameResultEndless");

  // Tasks stop before the host is taken away, so none is left to call on it.
  engine::Tasks().StopAll();
  ScreenHost::Install(nullptr);
  return s.failures == 0 ? 0 : 1;
}
