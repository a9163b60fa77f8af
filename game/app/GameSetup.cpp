/*
 * Joins the layers at start-up: it fills the component registry and hands GameApp, in the core,
 * the functions it calls in the data, view, sound and SDK layers. Control comes back through
 * GameApp::Hooks, a static table whose entries GameApp tests before each call, so an empty one
 * just skips its step. InstallGameAppHooks has to run before GameApp::Awake, which already uses
 * takeTaps. GameApp's start-up also fixes the order in which the hooks run, and several rely on
 * what an earlier one set up.
 */
#include "game/app/GameSetup.h"

#include <algorithm>
#include <memory>

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UiRegistration.h"
#include "game/app/StartUpPreparation.h"
#include "game/core/GameApp.h"
#include "game/core/GameConfig.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LanguageManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePause.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/services/SoundManager.h"
#include "game/ui/host/GameScreenHost.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/popups/PopupRegistration.h"
#include "game/ui/widgets/WidgetRegistration.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/ScreenRegistration.h"
#include "game/ui/views/UIManager.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/UMengSdk.h"

void RegisterAllComponents(std::initializer_list<ComponentRegistration> extra) {
  // Templates and scenes first: a resource path is looked up by extension in this order.
  engine::RegisterSceneAssetLoaders();
  engine::RegisterRenderAssetLoaders();
  engine::RegisterAudioAssetLoaders();
  engine::ComponentRegistry& registry = engine::Components();
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterUiComponents(registry);
  RegisterServicesComponents(registry);
  RegisterWidgetComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterPopupComponents(registry);
  RegisterScreenComponents(registry);
  // These three types are added here directly, not through a layer's own function.
  registry.Add<GameApp>("GameApp")
      .Field("ListDontDestroyObj", &GameApp::ListDontDestroyObj)
      .Field("UIRoot", &GameApp::UIRoot)
      .Field("UICamera", &GameApp::UICamera);
  registry.Add<IronSourceSDK>("IronSourceSDK");
  registry.Add<UMengSdk>("UMengSdk");
  for (ComponentRegistration add : extra) add(registry);
}

// Clearing the table first means no hook of an earlier call survives. SDKManager::showTip lies
// outside the table, so it is only overwritten.
void InstallGameAppHooks(StartUpOptions preparation) {
  GameApp::Hooks = {};
  // The steps sit behind a shared_ptr so that copies of this hook share one position in the list;
  // held by value, each copy would start again from the first piece.
  GameApp::Hooks.prepareStep = [steps = std::make_shared<StartUpPreparation>(preparation)] { return steps->Step(); };
  // With duringLoading true, LoadScene starts the steps; with false, CloseLoadingViewSoon does.
  GameApp::Hooks.prepareAfterLoading = !preparation.duringLoading;
  GameApp::Hooks.initAds = [] { IronSourceSDK::Instance().Init(); };
  GameApp::Hooks.logEnterGame = [] { SDKManager::LogEvent(PointName::entergametotal, ""); };
  GameApp::Hooks.selectLanguage = [] { LanguageManager::SelectStartLanguage(engine::PreferredLanguages()); };
  GameApp::Hooks.registerDataModules = [] { DataModuleManger::getInstance().RegisterDataModule(); };
  SDKManager::showTip = [](const std::string& tipId) { PopupBoxManager::ShowTip(tipId); };
  // The sense is turned round: take = false holds the input, take = true lets it go. Without a
  // current input system nothing happens.
  GameApp::Hooks.takeTaps = [](bool take) {
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetHeld(!take);
  };
  GameApp::Hooks.tellSaveRefused = [] { PopupBoxManager::ShowTip(GameConfig::SaveRefused); };
  GameApp::Hooks.setViewRoot = [](engine::Transform* uiRoot, engine::Camera* uiCamera) {
    UIManager::getInstance().SetUIRoot(uiRoot);
    UIManager::getInstance().SetUICamera(uiCamera);
  };
  GameApp::Hooks.initPlayerInfo = [] {
    PlayerInfo::getInstance().Init();
    InstallGameScreens();  // the screens' host reads the data modules and the progress
  };
  GameApp::Hooks.initSound = [] {
    SoundManager::getInstance().Init();
    GamePause::getInstance().Init();
  };
  // The result says who finishes the load. True means the view took onComplete and must report it;
  // false makes YieldLoadScene run LoadScene's own copy, which the move here does not touch. Only
  // ViewLoadError is turned into false; other exceptions pass through.
  GameApp::Hooks.initLoadingView = [](float proportion, std::function<void()> onComplete, bool isReset) {
    try {
      UIManager::getInstance().Open<LoadSceneUI>()->Init(proportion, std::move(onComplete), isReset);
      return true;
    } catch (const ViewLoadError& e) {  // logged by the view manager; load without the bar
      engine::log::Error("GameApp: no loading view ({}); loading without it", e.what());
      return false;
    }
  };
  // Called every frame of a load, also when no loading view could be opened, hence the null test.
  GameApp::Hooks.setLoadingProgress = [](float progress) {
    if (LoadSceneUI* view = UIManager::getInstance().GetView<LoadSceneUI>()) view->SetProgress(progress);
  };
  GameApp::Hooks.closeLoadingView = [] { UIManager::getInstance().Close<LoadSceneUI>(nullptr, 0); };
  // Puts the loading view back above screens opened while it was showing. If another view is on
  // top, it takes the highest order plus one step, capped at kMaxLayerOrder; if it is already on
  // top, its order stays.
  GameApp::Hooks.raiseLoadingView = [] {
    UIManager& ui = UIManager::getInstance();
    LoadSceneUI* view = ui.GetView<LoadSceneUI>();
    if (!view || !view->Canvas() || !view->gameObject().activeSelf()) return;
    if (const auto [max, top] = ui.GetMaxOrder(); top != view)
      view->Canvas()->SetSortingOrder(std::min(max + UIManager::kOrderStep, UIManager::kMaxLayerOrder));
  };
  GameApp::Hooks.playMenuMusic = [] { SoundManager::getInstance().PlaySound(SoundName::BGM1, true); };
  GameApp::Hooks.enterReady = [] {
    GameManager& game = GameManager::Instance();
    // Set before the state changes, so code run by SetGameState already sees it.
    game.isLoading = true;
    try {
      game.SetGameState(GameState::Ready);  // sets the state, then RefreshGameState opens the main screen
    } catch (const ViewLoadError& e) {  // a broken screen template: the start still completes
      // Swallowing the error lets OnLoadSceneComplete go on to release the taps and close the
      // loading view.
      engine::log::Error("GameApp: the main screen could not be opened: {}", e.what());
    }
  };
}

// LoadScene passes the SceneType's number as the index into this list, so the order here must
// match that enum.
std::vector<engine::SceneEntry> GameScenes() { return {engine::JsonScene("Loading"), engine::JsonScene("Main")}; }
