#pragma once
// The application root: it survives every scene load, starts the game's services in
// a fixed order, loads the main scene behind the loading view, keeps the version time
// (the first start of the installed version), counts game time with the one-second
// game timer, and turns the application's pause, focus and quit moments into events
// and stored times.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/base/RunWide.h"
#include "engine/tasks/Task.h"
#include "game/core/SceneType.h"
#include "game/core/SingletonMono.h"

namespace engine {
class Camera;
}

// What start-up needs from the layers above the core (ads and analytics, the data
// modules and languages, views, play, sound). The game's set-up (game/app) fills these
// in; an empty entry is skipped. Without a loading view the load completes as soon as
// the scene reports 1.0.
struct GameAppHooks {
  std::function<void(engine::Transform* uiRoot, engine::Camera* uiCamera)> setViewRoot;
  std::function<void()> initAds;
  // The "entergametotal" analytics point.
  std::function<void()> logEnterGame;
  std::function<void()> selectLanguage;
  std::function<void()> registerDataModules;
  std::function<void()> initPlayerInfo;
  std::function<void()> initSound;
  // The loading view: Init(proportion, completion, isReset), its allProgress, Close.
  // initLoadingView returns false when no view could be shown (the load then completes
  // at full progress without one).
  std::function<bool(float proportion, std::function<void()> onComplete, bool isReset)> initLoadingView;
  std::function<void(float progress)> setLoadingProgress;
  std::function<void()> closeLoadingView;
  // Puts the loading view back over the views opened since it opened.
  std::function<void()> raiseLoadingView;
  // After the main scene is in: the menu music, then the game manager into Ready.
  std::function<void()> playMenuMusic;
  std::function<void()> enterReady;
  // One piece of what the first screens need (a view built, sounds decoded, the first
  // segments made), done one a frame from the frame after the load starts, beside the
  // loading bar, so none of it stalls a frame after it; returns the share of the whole
  // done so far (1: all of it). The bar does not wait for it: on a slow device what is
  // left goes on, a piece a frame, under the main screen.
  std::function<float()> prepareStep;
  // Whether taps apply: held from the start and during a scene load, kept in order and
  // applied once the loaded scene's screen is up.
  std::function<void(bool take)> takeTaps;
  // The save could not be written (the store counts lost writes): the player's tip.
  std::function<void()> tellSaveRefused;
  // The preparation starts once the loading view is off (a browser: the first tap
  // comes sooner there, and what it prepares is needed only later).
  bool prepareAfterLoading = false;
};

class GameApp : public SingletonMono<GameApp> {
 public:
  // Scene data of the first scene.
  std::vector<engine::Ref<engine::GameObject>> ListDontDestroyObj;  // live as long as the application
  engine::Ref<engine::Transform> UIRoot;                            // parent of every view
  engine::Ref<engine::Camera> UICamera;                             // draws the views

  static inline GameAppHooks Hooks;

  // Seconds counted by the game timer since start.
  static inline double GameTime = 0;
  // Version string to its version time (game-clock seconds).
  static inline std::map<std::string, double> DicVersionTime;

  // Puts the stored version time of the running version, if any, into DicVersionTime.
  static void ReadStoredVersionTime();
  // The running version's version time, taken from the local clock when not yet set.
  static double GetVersionTime();
  // Sets the running version's version time once; later calls change nothing.
  static void SetVersionTime(engine::DateTime time);

  // Game-clock time of the last accepted return to the game, in the settings store.
  static double LastLoginTime();
  static void SetLastLoginTime(double value);
  // Game-clock time of the last move to the background or quit, in the settings store.
  static double OffLineTime();
  static void SetOffLineTime(double value);

  // Records the return time unless the clock reads earlier than the version's first
  // start or than the last accepted return (clock set back).
  static void CheckOffLineReward();

  // Never ends: every second of game time adds 1 to GameTime and raises ON_GAME_TIMER;
  // the first second the settings store has lost a write, the player is told once.
  static engine::Task OnGameTimer();

  // The first GameApp keeps its objects across scene loads; a second one (the first
  // scene loaded again) destroys itself and its own kept objects.
  void Awake() override;
  // Hands the view manager its root and camera, initialises the ad adapter, OnStartUp.
  void Start() override;
  // The start-up sequence; each step relies on the ones before it.
  void OnStartUp();

  // Loads a scene behind the loading view; OnLoadComplete (may be empty) receives the
  // loaded scene once the view's bar has completed.
  void LoadScene(SceneType sceneType, std::function<void(SceneType)> OnLoadComplete, bool isReset);
  // Frames the loading view stays up over the screen opened behind it, which draws
  // (its labels rasterised) under it rather than in the frame it first shows.
  static constexpr int kFramesUnderTheLoadingView = 2;

  // The scene load in progress; null otherwise.
  const std::shared_ptr<engine::AsyncOperation>& asyncOperation() const { return _asyncOperation; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  // Copies the load's progress to the view every frame until it reaches 1.0, then runs
  // `completion` (empty when a view completes the load).
  static engine::Task YieldLoadScene(GameApp* self, SceneType sceneType,
                                     std::shared_ptr<engine::AsyncOperation> operation,
                                     std::function<void()> completion);
  void OnLoadSceneComplete(SceneType sceneType, const std::function<void(SceneType)>& OnLoadComplete);
  // The loading view comes off once the screen opened behind it has drawn once: its
  // labels are rasterised under the view, not in the frame the screen first shows.
  static engine::Task CloseLoadingViewSoon();
  // Runs Hooks.prepareStep once a frame until it is done.
  static engine::Task Prepare();


  std::shared_ptr<engine::AsyncOperation> _asyncOperation;
  static inline bool prepareStarted_ = false;  // once a run
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kGameAppStaticsReset = engine::EnrolReset([] {
  GameApp::Hooks = {};
  GameApp::GameTime = 0;
  GameApp::DicVersionTime.clear();
});
