/*
 * Runs the application root: start-up, scene loading, the one-second timer and the stored times.
 * Start leads through OnStartUp to LoadScene, which holds the taps, shows the loading view and
 * polls the load in a task. Whoever finishes the load, the view or that task, calls a completion
 * that ends in OnLoadSceneComplete, where the main screen opens and the taps are released. The
 * layers above are reached only through Hooks, and system events are passed on over EventManager.
 */
#include "game/core/GameApp.h"

#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"
#include "game/core/NumberText.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"

// Only the GameApp that Instance() returns stays in charge. It keeps its listed objects across
// scene loads; a second one destroys the objects it brought, so they do not exist twice.
void GameApp::Awake() {
  SingletonMono<GameApp>::Awake();
  for (const auto& kept : ListDontDestroyObj)
    if (engine::GameObject* object = kept.Get()) engine::DontDestroyOnLoad(*object);
  if (&Instance() == this) {
    // Taps made while the game starts wait for the main screen (before the first frame).
    if (Hooks.takeTaps) Hooks.takeTaps(false);
    return;
  }
  for (const auto& kept : ListDontDestroyObj)
    if (engine::GameObject* object = kept.Get()) engine::Destroy(*object);
}

void GameApp::Start() {
  if (&Instance() != this) return;  // a copy about to be destroyed starts nothing
  // The view root must be set before OnStartUp, whose LoadScene opens the first view.
  if (Hooks.setViewRoot) Hooks.setViewRoot(UIRoot.Get(), UICamera.Get());
  if (Hooks.initAds) Hooks.initAds();
  OnStartUp();
}

// The order matters: each step may read what the ones above it set up, and LoadScene comes last
// because its completion plays music and opens the main screen.
void GameApp::OnStartUp() {
  ReadStoredVersionTime();
  if (Hooks.logEnterGame) Hooks.logEnterGame();
  GameTool::GetServetTime();
  if (Hooks.registerDataModules) Hooks.registerDataModules();
  if (Hooks.selectLanguage) Hooks.selectLanguage();  // needs the language table
  if (Hooks.initPlayerInfo) Hooks.initPlayerInfo();  // needs the skin data
  if (Hooks.initSound) Hooks.initSound();
  engine::Tasks().Start(OnGameTimer(), &gameObject());
  LoadScene(SceneType::Main, nullptr, true);
}

void GameApp::LoadScene(SceneType sceneType, std::function<void(SceneType)> OnLoadComplete, bool isReset) {
  // Runs once, however often a view reports its bar complete.
  std::function<void()> completion = [this, sceneType, done = std::move(OnLoadComplete),
                                      ran = std::make_shared<bool>(false)] {
    // The flag is shared because the completion is copied, one copy to the view and one kept here;
    // a plain bool would let each copy run once.
    if (*ran) return;
    *ran = true;
    OnLoadSceneComplete(sceneType, done);
  };
  if (Hooks.takeTaps) Hooks.takeTaps(false);
  const bool hasView = Hooks.initLoadingView && Hooks.initLoadingView(1.0f, completion, isReset);
  // A later load starts this task again, but a finished list returns 1 on its first step and the
  // task ends.
  if (Hooks.prepareStep && !Hooks.prepareAfterLoading) engine::Tasks().Start(Prepare(), &gameObject());
  _asyncOperation = engine::Scenes().LoadSceneAsync(static_cast<int>(sceneType));
  if (!_asyncOperation) return;  // not in the build list (logged)
  // Without a view nothing else would finish the load, so the routine does.
  if (hasView) completion = nullptr;
  engine::Tasks().Start(YieldLoadScene(this, sceneType, _asyncOperation, std::move(completion)), &gameObject());
}

// The task holds its own reference to the operation, so it can go on reading it after
// _asyncOperation is reset or replaced by another load.
engine::Task GameApp::YieldLoadScene(GameApp* self, SceneType sceneType,
                                     std::shared_ptr<engine::AsyncOperation> operation,
                                     std::function<void()> completion) {
  for (;;) {
    // Reported before the test below, so the view also receives the final 1.
    if (Hooks.setLoadingProgress) Hooks.setLoadingProgress(operation->progress());
    if (operation->progress() >= 1.0f) break;
    if (operation->failed()) {
      engine::log::Error("GameApp: scene {} could not be loaded; the game stays on the loading screen",
                         static_cast<int>(sceneType));
      // Cleared only if it is still this load's operation; a newer LoadScene may have put its own
      // there.
      if (self->_asyncOperation == operation) self->_asyncOperation.reset();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (completion) completion();
}

void GameApp::OnLoadSceneComplete(SceneType sceneType, const std::function<void(SceneType)>& OnLoadComplete) {
  if (sceneType == SceneType::Main) {
    if (Hooks.playMenuMusic) Hooks.playMenuMusic();
    if (Hooks.enterReady) Hooks.enterReady();
    CheckOffLineReward();
  }
  // Released only after enterReady, so that held taps meet the main screen.
  if (Hooks.takeTaps) Hooks.takeTaps(true);
  // Reset before the callback: if that starts another load, a later reset would drop the new
  // operation.
  _asyncOperation.reset();
  if (OnLoadComplete) OnLoadComplete(sceneType);
  // Comes after enterReady and the callback, as both may open views above the loading view.
  if (Hooks.raiseLoadingView) Hooks.raiseLoadingView();
  engine::Tasks().Start(CloseLoadingViewSoon(), &gameObject());
}

engine::Task GameApp::Prepare() {
  // Waits a frame before each piece, so none runs in the frame that starts the task.
  do co_await engine::NextFrame{};
  while (Hooks.prepareStep && Hooks.prepareStep() < 1.0f);
}

engine::Task GameApp::CloseLoadingViewSoon() {
  for (int i = 0; i < kFramesUnderTheLoadingView; ++i) co_await engine::NextFrame{};
  if (Hooks.closeLoadingView) Hooks.closeLoadingView();
  // The flag keeps later scene loads from starting the preparation again.
  if (Hooks.prepareStep && Hooks.prepareAfterLoading && !prepareStarted_) {
    prepareStarted_ = true;
    engine::Tasks().Start(Prepare());
  }
}

void GameApp::ReadStoredVersionTime() {
  const std::string version = GameVersion();
  // HasKey tells a version never stored from a stored 0; only a stored one enters the map, so
  // GetVersionTime can still record the first.
  if (engine::Settings().HasKey(version)) DicVersionTime[version] = PlayerPrefsTools::GetData(version, 0.0);
}

// Reading has a side effect: the first call for a version with no stored time records the present
// local time as its own.
double GameApp::GetVersionTime() {
  const std::string version = GameVersion();
  if (!DicVersionTime.contains(version)) SetVersionTime(engine::SystemClock().LocalNow());
  return DicVersionTime[version];
}

// Written once per version; later calls change nothing. The value is seconds since the start of
// 1970 on the clock passed in: midnight on 2 January 1970 gives 86400.
void GameApp::SetVersionTime(engine::DateTime time) {
  const std::string version = GameVersion();
  if (DicVersionTime.contains(version)) return;
  const auto seconds = static_cast<double>((time.ticks - engine::kUnixEpochTicks) / engine::kTicksPerSecond);
  DicVersionTime[version] = seconds;
  PlayerPrefsTools::SetData(version, seconds);
  engine::log::Info("设置版本时间:{}     {}", version, NumberText::General(seconds));
}

double GameApp::LastLoginTime() { return PlayerPrefsTools::GetData(PlayerPrefsKey::LastLoginTimeKey, 0.0); }
void GameApp::SetLastLoginTime(double value) { PlayerPrefsTools::SetData(PlayerPrefsKey::LastLoginTimeKey, value); }
double GameApp::OffLineTime() { return PlayerPrefsTools::GetData(PlayerPrefsKey::OffLineTimeKey, 0.0); }
void GameApp::SetOffLineTime(double value) { PlayerPrefsTools::SetData(PlayerPrefsKey::OffLineTimeKey, value); }

// Moves the last login time forward only. With 1000 stored, a clock reading 900 leaves it, and
// 1100 replaces it. A version time ahead of the clock also stops the update.
void GameApp::CheckOffLineReward() {
  const auto now = static_cast<double>(GameTool::GetTime());
  if (GetVersionTime() > now) return;
  if (LastLoginTime() > now) return;
  SetLastLoginTime(now);
}

engine::Task GameApp::OnGameTimer() {
  bool toldSaveRefused = false;
  for (;;) {
    co_await engine::WaitForSeconds{1.0f};
    // Raised before the event, so listeners read the new count.
    GameTime += 1;
    EventManager::Call(EventNames::ON_GAME_TIMER);
    // Play goes on in memory; the player learns once that progress is not being kept.
    if (!toldSaveRefused && engine::Settings().lostWrites() > 0) {
      toldSaveRefused = true;
      if (Hooks.tellSaveRefused) Hooks.tellSaveRefused();
    }
  }
}

void GameApp::OnApplicationPause(bool paused) {
  // Stored on pausing only, so resuming leaves the moment of leaving readable. It is written
  // before the listeners run, so one that throws cannot prevent it.
  if (paused) SetOffLineTime(static_cast<double>(GameTool::GetTime()));
  EventManager::Call(EventNames::APPLICATION_PAUSE, paused);
}

void GameApp::OnApplicationFocus(bool focused) { EventManager::Call(EventNames::APPLICATION_FOCUS, focused); }

void GameApp::OnApplicationQuit() {
  // Stored here too, since the game can quit without a pause before it.
  SetOffLineTime(static_cast<double>(GameTool::GetTime()));
  EventManager::Call(EventNames::APPLICATION_Quit);
}
