#include "game/dev/DevRun.h"

#include <cstdio>
#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"

namespace {

constexpr int kMainSceneIndex = 1;

// No screens: the result screen's one duty on opening is to end the player's run.
class DevScreens final : public GameScreens {
 public:
  void OpenGameResult(LevelDataBase*) override { PlayerInfo::getInstance().EndGame(); }
};

// Gives up on death, ends the loop once the run has reached End and times the run.
class DevRunWatcher final : public engine::Behaviour {
 public:
  engine::Application* app = nullptr;
  double seconds = 0;  // game time in Gameing
  void Update() override {
    GameManager& game = GameManager::Instance();
    if (game.GameState() == GameState::Gameing) seconds += engine::Time::deltaTime();
    if (game.GameState() == GameState::Gameing && PlayerInfo::getInstance().IsDie()) game.ChangeState(GameState::End);
    if (game.GameState() == GameState::End && app) app->Quit();
  }
};

void PrintOutcome(const DevRunOptions& options, double seconds) {
  MapControl& map = MapControl::Instance();
  if (options.endless) {
    const EndlessLevelData* run = map.GetEndlessLevelData();
    std::printf("endless: score %.0f, gold %.0f, %.1f s\n", run ? run->Score() : 0.0,
                run ? run->TriggerGoldCount() : 0.0, seconds);
    return;
  }
  NormalLevelData* run = map.GetNormalLevelData();
  std::printf("level %d: %s, progress %.0f%%, gold %.0f, score 0, %.1f s\n", options.level,
              run && run->IsComplete() ? "complete" : "not complete", run ? run->LevelProgress() * 100.0 : 0.0,
              run ? run->TriggerGoldCount() : 0.0, seconds);
}

}  // namespace

int RunDevLevel(engine::Application& app, const DevRunOptions& options) {
  engine::Engine& engine = app.engine();

  DataModuleManger::getInstance().RegisterDataModule();
  PlayerInfo::getInstance().Init();
  SoundManager::getInstance().Init();

  if (!options.endless) {
    LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    if (!levels || !levels->GetDataById(options.level)) {
      std::fprintf(stderr, "cannon-climb: --level %d: no such level in the level table\n", options.level);
      return 2;
    }
  }
  engine.scenes().SetBuildList({engine::JsonScene("Loading"), engine::JsonScene("Main")});
  if (!engine.scenes().LoadScene(kMainSceneIndex)) {
    std::fprintf(stderr, "cannon-climb: the main scene (Scenes/Main) could not be loaded\n");
    return 2;
  }
  GameScreens::Install(std::make_unique<DevScreens>());

  engine::GameObject& watcherObject = engine::CreateGameObject("DevRunWatcher");
  engine::DontDestroyOnLoad(watcherObject);
  DevRunWatcher& watcher = watcherObject.AddComponent<DevRunWatcher>();
  watcher.app = &app;
  engine::Ref<DevRunWatcher> watcherRef(&watcher);

  // One frame first, as the menu would give: the camera takes its start position
  // before the first frame, and a run must not begin before that.
  engine.Step(0.0f);
  GameManager& game = GameManager::Instance();
  game.SetLevelType(options.endless ? LevelType::EndLess : LevelType::Normal);
  if (!options.endless) PlayerInfo::getInstance().SetSelectLevelId(options.level);
  game.ChangeState(GameState::Gameing);

  const int code = app.Run();
  PrintOutcome(options, watcherRef ? watcherRef->seconds : 0.0);
  GameScreens::Install(nullptr);
  return code;
}
