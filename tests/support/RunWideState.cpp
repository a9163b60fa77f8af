/*
 * Puts state that outlives a single test back to a known start, so one test cannot affect the
 * next. ResetRunWideState goes through game singletons, then plain game statics, then engine
 * services. The lists are kept by hand: a new singleton, static or service that a test can change
 * has to be added to the matching function, or its value leaks into later tests.
 */
#include "support/RunWideState.h"

#include "engine/ads/AdNetwork.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HostBridge.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Random.h"
#include "engine/ui/LoopListView.h"
#include "game/core/EventManager.h"
#include "game/core/GameApp.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/DataModuleManger.h"
#include "game/data/GameToolLanguage.h"
#include "game/data/LanguageManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePause.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/sdk/SDKManager.h"
#include "game/services/PoolManager.h"
#include "game/services/ResourcesManager.h"
#include "game/services/SoundManager.h"
#include "game/tables/TableBytesSource.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/widgets/WidgetRegistration.h"
#include "game/ui/views/UIManager.h"

namespace {

void ResetGameSingletons() {
  UIManager::ResetForTests();
  PopupBoxManager::ResetForTests();
  ResourcesManager::ResetForTests();
  SoundManager::ResetForTests();
  LanguageManager::ResetForTests();
  DataModuleManger::ResetForTests();
  PlayerInfo::ResetForTests();
  PoolManager::ResetForTests();
  GamePause::ResetForTests();
  EventManager::ResetForTests();
  // These classes have their instance pointer cleared here, so a later test cannot reach an object
  // that belonged to an earlier one.
  GameApp::SetInstance(nullptr);
  GameManager::SetInstance(nullptr);
  MapControl::SetInstance(nullptr);
  PlayerControl::SetInstance(nullptr);
  IronSourceSDK::SetInstance(nullptr);
}

void ResetGameStatics() {
  GameApp::Hooks = {};
  GameApp::GameTime = 0;
  GameApp::DicVersionTime.clear();
  GameTool::ServerTime = {};
  GameTool::GameTimerScend = 0;
  GameTool::IsServerTimeDownload = false;
  GameConfig::GameResultRewardGoldIndex = 0;
  MainUI::mItemCountPerRow = 1;
  GameToolLanguage::languageDataModule.reset();
  SDKManager::showTip = nullptr;
  GameScreens::Install(nullptr);
  ScreenHost::Install(nullptr);
  // An empty source takes out any table bytes a test supplied.
  SetTableBytesSource({});
  RegisterWidgetComponents(engine::Components());  // the tweens' creation hook, if a test replaced it
}

void ResetEngineServices() {
  // Passing null takes out the service a test installed, such as a recording host or audio device.
  engine::InstallSettings(nullptr);
  engine::InstallAds(nullptr);
  engine::InstallHost(nullptr);
  engine::InstallAudio(nullptr);
  engine::InstallHttp(nullptr);
  engine::InstallClock(nullptr);
  engine::InstallDesktopCodecs();  // back, if a test took one away
  engine::Assets::SetRoot(CC_ASSETS_DIR);
  // Dropping the cache after the root is set keeps assets loaded from a test's own folder from
  // being handed out under the same path.
  engine::Assets::ClearCache();
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  engine::Screen::SetSafeInsets({});
  engine::LoopListView::SetItemFactory(nullptr);
  // A function-local static is set once, on the first call, so later calls seed with that same
  // value and each test draws the same random sequence. The first call must therefore come before
  // anything seeds the generator.
  static const uint64_t freshSeed = engine::Random::seed();  // first read before any test seeds
  engine::Random::Seed(freshSeed);
}

}  // namespace

void ResetRunWideState() {
  ResetGameSingletons();
  ResetGameStatics();
  ResetEngineServices();
}
