/*
 * Connects the game's parts to the engine and to the application root. Component types are
 * registered under the names templates use, and GameApp's hooks are filled with calls into the
 * view, progress and sound singletons, so GameApp can reach them through function objects. The
 * hooks look each singleton up when they run, not when they are installed.
 */
#include "game/GameSetup.h"

#include "engine/render/Camera.h"
#include "engine/scene/JsonSceneSource.h"
#include "game/core/GameApp.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/RegisterGameplay.h"
#include "game/services/ServicesComponents.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/UIManager.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/sdk/UMengSdk.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterServicesComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterGameUiComponents(registry);
  // Each string pairs a template's field with the member it fills, so renaming one here also means
  // changing the templates that use it.
  registry.Add<GameApp>("GameApp")
      .Field("ListDontDestroyObj", &GameApp::ListDontDestroyObj)
      .Field("UIRoot", &GameApp::UIRoot)
      .Field("UICamera", &GameApp::UICamera);
  registry.Add<IronSourceSDK>("IronSourceSDK");
  registry.Add<UMengSdk>("UMengSdk");
}

void InstallGameAppHooks() {
  // Clears hooks from an earlier call, so one that is not set below is empty.
  GameApp::Hooks = {};
  GameApp::Hooks.setViewRoot = [](engine::Transform* uiRoot, engine::Camera* uiCamera) {
    UIManager::getInstance().SetUIRoot(uiRoot);
    UIManager::getInstance().SetUICamera(uiCamera);
  };
  GameApp::Hooks.initPlayerInfo = [] { PlayerInfo::getInstance().Init(); };
  GameApp::Hooks.initSound = [] { SoundManager::getInstance().Init(); };
  GameApp::Hooks.playMenuMusic = [] { SoundManager::getInstance().PlaySound(SoundName::BGM1, true); };
  GameApp::Hooks.enterReady = [] {
    GameManager& game = GameManager::Instance();
    // Set before the state change, so the refresh that SetGameState starts already sees it.
    game.isLoading = true;
    game.SetGameState(GameState::Ready);  // sets the state, then RefreshGameState opens the main screen
  };
}

std::vector<engine::SceneEntry> GameScenes() { return {engine::JsonScene("Loading"), engine::JsonScene("Main")}; }
