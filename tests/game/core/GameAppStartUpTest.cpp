#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/ads/AdNetwork.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/app/GameSetup.h"
#include "game/core/GameApp.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/DataModuleManger.h"
#include "game/data/DataTestSupport.h"
#include "game/sdk/FakeAdNetwork.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/views/UIManager.h"
#include "support/FreshRun.h"

namespace {

constexpr int64_t kUnixNow = 1'700'000'000;

// A first scene of a GameApp and its UI root, built in code, and a main scene with one
// marker object. Every hook notes its call with what had happened before it.
class GameAppStartUpTest : public DataTest {
 protected:
  // ResetApp replaces the whole hook table, so the hooks that take notes have to be set after it.
  GameAppStartUpTest() {
    engine::InstallClock(std::make_unique<engine::ManualClock>(engine::DateTime::FromUnixSeconds(kUnixNow), 0));
    auto n = std::make_unique<FakeAdNetwork>();
    // The engine takes ownership of the network on installation; this pointer is kept to read its
    // calls.
    ads = n.get();
    engine::InstallAds(std::move(n));
    ResetApp();
    engine.scenes().SetBuildList(TestScenes());
    GameApp::Hooks.setViewRoot = [this](engine::Transform* root, engine::Camera*) {
      Note(root && root->gameObject().name() == "UIRoot" ? "viewRoot UIRoot" : "viewRoot ?");
    };
    GameApp::Hooks.initPlayerInfo = [this] { Note("PlayerInfo"); };
    GameApp::Hooks.initSound = [this] { Note("Sound"); };
    GameApp::Hooks.playMenuMusic = [this] { Note("BGM1"); };
    GameApp::Hooks.enterReady = [this] { Note("Ready"); };
  }
  // What a new start of the process forgets (the store and the clock stay), with ads,
  // analytics, languages and data modules wired as the game wires them; views, progress
  // and sound left to each test.
  static void ResetApp() {
    // Installs the game's full set of hooks, keeps a copy, empties the table and puts back just
    // four. The rest stay empty, so the code under test has to cope with hooks that are not set.
    InstallGameAppHooks();
    const GameAppHooks wired = GameApp::Hooks;
    GameApp::Hooks = {};
    GameApp::Hooks.initAds = wired.initAds;
    GameApp::Hooks.logEnterGame = wired.logEnterGame;
    GameApp::Hooks.selectLanguage = wired.selectLanguage;
    GameApp::Hooks.registerDataModules = wired.registerDataModules;
    SDKManager::showTip = nullptr;
    // With the old instance forgotten, the next GameApp to wake is the first one and not a copy
    // that removes itself.
    GameApp::SetInstance(nullptr);
    IronSourceSDK::SetInstance(nullptr);
    GameApp::GameTime = 0;
    // Emptied so that the version time has to come from the store or the clock again, as it would
    // in a new process.
    GameApp::DicVersionTime.clear();
    GameTool::ServerTime = {};
    GameTool::IsServerTimeDownload = false;
  }
  static void BuildLoading(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("UIRoot");
    GameApp& app = scene.CreateObject("GameApp").AddComponent<GameApp>();
    app.UIRoot = &root.transform();
    // The root is a separate object beside the GameApp, so it outlives the first scene only by
    // being in this list.
    app.ListDontDestroyObj = {&root};
  }
  static void BuildMain(engine::Scene& scene) { scene.CreateObject("MainMarker"); }
  static std::vector<engine::SceneEntry> TestScenes() {
    // The order is the scene number: 0 is the loading scene and 1 the main one. Each load builds
    // its scene anew, which is how a second GameApp comes about.
    return {{"Loading", [] { return std::make_unique<engine::FunctionSceneSource>(BuildLoading); }},
            {"Main", [] { return std::make_unique<engine::FunctionSceneSource>(BuildMain); }}};
  }

  // The hook's name, the points logged so far, whether the ad network was initialised,
  // the version time is known and the data modules are registered.
  void Note(const std::string& step) {
    // The counts are read at the moment of the call, so version=1 beside PlayerInfo proves that
    // the version time was known before the player's progress was set up.
    calls.push_back(step + " points=" + std::to_string(host->points.size()) + " ads=" +
                    std::to_string(ads->calls.size()) + " version=" +
                    std::to_string(GameApp::DicVersionTime.count(GameVersion())) +
                    " modules=" + (DataModuleManger::GetLevelDataModule() ? "1" : "0"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }

  engine::log::Capture quiet;
  FakeAdNetwork* ads = nullptr;
  std::vector<std::string> calls;
};

TEST_F(GameAppStartUpTest, StartsEveryServiceInOrderThenLoadsMainBehindTheView) {
  std::vector<float> progress;
  std::function<void()> complete;
  GameApp::Hooks.initLoadingView = [&](float proportion, std::function<void()> done, bool isReset) {
    Note("LoadingView " + std::to_string(proportion).substr(0, 3) + (isReset ? " reset" : ""));
    complete = std::move(done);
    return true;
  };
  GameApp::Hooks.setLoadingProgress = [&](float p) { progress.push_back(p); };
  GameApp::Hooks.closeLoadingView = [&] { Note("CloseView"); };

  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(1);  // Start
  EXPECT_EQ(calls, (std::vector<std::string>{"viewRoot UIRoot points=0 ads=0 version=0 modules=0",
                                             "PlayerInfo points=1 ads=1 version=1 modules=1",
                                             "Sound points=1 ads=1 version=1 modules=1",
                                             "LoadingView 1.0 reset points=1 ads=1 version=1 modules=1"}));
  EXPECT_EQ(host->points.front().key, "entergametotal");
  EXPECT_EQ(ads->calls.front(), "init " CC_AD_APP_KEY);
  ASSERT_NE(GameApp::Instance().asyncOperation(), nullptr);

  Frames(5);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(progress.front(), 0.0f);
  const size_t reported = progress.size();
  Frames(3);
  EXPECT_EQ(progress.size(), reported);  // the routine ended at 1.0
  EXPECT_EQ(calls.size(), 4u);           // the view's bar decides when the load completes

  complete();
  complete();  // a view that reports twice still completes once
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.end()),
            (std::vector<std::string>{"BGM1 points=1 ads=1 version=1 modules=1",
                                      "Ready points=1 ads=1 version=1 modules=1"}));
  // The main screen opened behind the view draws once under it before it comes off.
  Frames(GameApp::kFramesUnderTheLoadingView - 1);
  EXPECT_EQ(calls.size(), 6u);
  Frames(1);
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls.back(), "CloseView points=1 ads=1 version=1 modules=1");
  EXPECT_EQ(GameApp::LastLoginTime(), static_cast<double>(kUnixNow));
  EXPECT_EQ(GameApp::Instance().asyncOperation(), nullptr);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
}

TEST_F(GameAppStartUpTest, WithoutAViewTheLoadCompletesAtFullProgressAndKeepsTheRoot) {
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(10);
  // Three start-up notes and two from the completion. No view hooks are set here, so neither
  // opening nor closing one is noted.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].substr(0, 4), "BGM1");
  EXPECT_EQ(calls[4].substr(0, 5), "Ready");
  EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
  // The application root and its kept objects live on in the persistent scene.
  EXPECT_EQ(GameApp::Instance().gameObject().scene(), &engine.scenes().persistentScene());
  // The reference still resolves after the loading scene has gone, because its object was moved
  // and not rebuilt.
  ASSERT_NE(GameApp::Instance().UIRoot.Get(), nullptr);
  EXPECT_EQ(GameApp::Instance().UIRoot->gameObject().scene(), &engine.scenes().persistentScene());
}

TEST_F(GameAppStartUpTest, ALoadingViewThatCannotOpenLeavesTheLoadToTheRoutine) {
  // The view refuses and drops the completion it was given, so the load would never end if the
  // game waited for it. The outcome has to be the same as without a view.
  GameApp::Hooks.initLoadingView = [](float, std::function<void()>, bool) { return false; };
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(10);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[4].substr(0, 5), "Ready");
}

TEST_F(GameAppStartUpTest, LoadSceneHandsTheLoadedSceneToItsCallbackOnce) {
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(10);
  std::vector<SceneType> loaded;
  // The callback collects into a list, so a second call would show up as a second entry.
  GameApp::Instance().LoadScene(SceneType::Loading, [&](SceneType s) { loaded.push_back(s); }, false);
  Frames(10);
  EXPECT_EQ(loaded, std::vector<SceneType>{SceneType::Loading});
  EXPECT_EQ(calls.size(), 5u);  // no menu music or Ready for the first scene
}

TEST_F(GameAppStartUpTest, SecondCopyOfTheFirstSceneRemovesItselfAndItsKeptObjects) {
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(10);
  // The addresses are kept to prove that it is the first application and its root that survive,
  // and not equal-looking replacements.
  GameApp* first = &GameApp::Instance();
  engine::GameObject* firstRoot = &first->UIRoot->gameObject();
  ASSERT_TRUE(engine.scenes().LoadScene(0));  // the first scene again
  // Gives the copy and its kept objects frames in which to be removed.
  Frames(2);
  EXPECT_EQ(&GameApp::Instance(), first);
  EXPECT_EQ(engine.FindObjectsOfType<GameApp>().size(), 1u);
  EXPECT_EQ(&first->UIRoot->gameObject(), firstRoot);
  int roots = 0;
  // An object marked for destruction may still be visited, so those are left out and only roots
  // that will stay are counted.
  engine.ForEachLiveObject([&](engine::GameObject& g) { roots += g.name() == "UIRoot" && !g.isDestroyPending(); });
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(host->points.size(), 1u);  // the copy never started anything
}

TEST_F(GameAppStartUpTest, FirstStartWritesTheVersionTimeASecondStartReadsItBack) {
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  // Twelve frames are 1.2 s, yet GameTime must read 1, as it counts whole seconds.
  Frames(12);
  const std::string version = GameVersion();
  ASSERT_TRUE(engine::Settings().HasKey(version));
  // The version string itself is the key in the store, and its value is the time of this first
  // start.
  EXPECT_EQ(PlayerPrefsTools::GetData(version, 0.0), static_cast<double>(kUnixNow));
  EXPECT_EQ(GameApp::GameTime, 1);  // one second of frames

  // The next start of the same version, a day later, on a fresh engine and the same store.
  engine::InstallClock(std::make_unique<engine::ManualClock>(engine::DateTime::FromUnixSeconds(kUnixNow + 86400), 0));
  // Clears what lives in static fields; the settings store is left alone and is what links the two
  // starts.
  ResetApp();
  engine::Engine next;
  next.scenes().SetBuildList(TestScenes());
  ASSERT_TRUE(next.scenes().LoadScene(0));
  for (int i = 0; i < 10; ++i) next.Step(0.1f);
  // The version time stays at the first start, while the last login below moves on by 86400
  // seconds.
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow));
  EXPECT_EQ(PlayerPrefsTools::GetData(version, 0.0), static_cast<double>(kUnixNow));
  EXPECT_EQ(GameApp::LastLoginTime(), static_cast<double>(kUnixNow + 86400));
  EXPECT_EQ(host->points.size(), 2u);  // "entergametotal" at every start
}

TEST_F(GameAppStartUpTest, MissingMainSceneIsReportedAndNothingCompletes) {
  // The main scene has an entry, but its source is null, so the load fails when it is tried and
  // not for want of a scene number.
  engine.scenes().SetBuildList({{"Loading", [] { return std::make_unique<engine::FunctionSceneSource>(BuildLoading); }},
                                {"Main", [] { return std::unique_ptr<engine::SceneSource>(); }}});
  // A capture of its own, so the test can read the lines logged from here on.
  engine::log::Capture log;
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Frames(5);
  EXPECT_TRUE(log.ContainsSubstring("scene 1 could not be loaded"));
  // The view root, the player's progress and the sound were set up before the load was tried, and
  // nothing follows them.
  EXPECT_EQ(calls.size(), 3u);  // no completion, no Ready
  // A failed load must not leave an operation behind that looks as if it were still running.
  EXPECT_EQ(GameApp::Instance().asyncOperation(), nullptr);
}

TEST(GameAppLoadingScene, ShippedFirstSceneWiresTheRootTheUiAndTheAdapter) {
  engine::log::Capture quiet;
  {
    engine::Engine engine;
    engine.scenes().SetBuildList(GameScenes());
    ASSERT_EQ(engine.scenes().sceneCount(), 2);
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    auto apps = engine.FindObjectsOfType<GameApp>();
    ASSERT_EQ(apps.size(), 1u);
    GameApp& app = *apps.front();
    ASSERT_NE(app.UIRoot.Get(), nullptr);
    ASSERT_NE(app.UICamera.Get(), nullptr);
    EXPECT_EQ(app.UIRoot->gameObject().name(), "UIRoot");
    ASSERT_EQ(app.ListDontDestroyObj.size(), 1u);
    EXPECT_EQ(app.ListDontDestroyObj[0].Get(), &app.UIRoot->gameObject());
    EXPECT_NE(app.UIRoot->gameObject().GetComponent<engine::EventSystem>(), nullptr);  // touches reach the views
    EXPECT_EQ(engine.FindObjectsOfType<IronSourceSDK>().size(), 1u);
  }
  {
    // The whole start with the game's own services, up to the main scene.
    StartFreshRun();  // a fresh process
    FakeTables tables;
    InstallGameAppHooks();
    engine::Engine engine;
    engine.scenes().SetBuildList({GameScenes()[0], {"Main", [] {
                                                      return std::make_unique<engine::FunctionSceneSource>(
                                                          [](engine::Scene& s) { s.CreateObject("MainMarker"); });
                                                    }}});
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    for (int i = 0; i < 40; ++i) engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
    GameApp& app = GameApp::Instance();
    ASSERT_NE(app.UIRoot.Get(), nullptr);
    EXPECT_EQ(app.UIRoot->gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(PlayerInfo::getInstance().CurrLevelId(), 1);  // a first start's progress
    EXPECT_EQ(UIManager::getInstance().UIRoot(), app.UIRoot.Get());  // the views' root and camera
    EXPECT_EQ(UIManager::getInstance().UiCamera(), app.UICamera.Get());
    EXPECT_EQ(GameManager::Instance().GameState(), GameState::Ready);
    EXPECT_FALSE(GameManager::Instance().isLoading);  // handed to the main screen and cleared
    EXPECT_TRUE(engine::Settings().HasKey(PlayerPrefsKey::LastLoginTimeKey));
  }
}

}  // namespace
