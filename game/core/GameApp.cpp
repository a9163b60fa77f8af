#include "game/core/GameApp.h"

#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"
#include "game/core/NumberText.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"

void GameApp::ReadStoredVersionTime() {
  const std::string version = GameVersion();
  if (engine::Settings().HasKey(version)) DicVersionTime[version] = PlayerPrefsTools::GetData(version, 0.0);
}

double GameApp::GetVersionTime() {
  const std::string version = GameVersion();
  if (!DicVersionTime.contains(version)) SetVersionTime(engine::SystemClock().LocalNow());
  return DicVersionTime[version];
}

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

void GameApp::CheckOffLineReward() {
  const auto now = static_cast<double>(GameTool::GetTime());
  if (GetVersionTime() > now) return;
  if (LastLoginTime() > now) return;
  SetLastLoginTime(now);
}

engine::Task GameApp::OnGameTimer() {
  for (;;) {
    co_await engine::WaitForSeconds{1.0f};
    GameTime += 1;
    EventManager::Call(EventNames::ON_GAME_TIMER);
  }
}

void GameApp::OnApplicationPause(bool paused) {
  if (paused) SetOffLineTime(static_cast<double>(GameTool::GetTime()));
  EventManager::Call(EventNames::APPLICATION_PAUSE, paused);
}

void GameApp::OnApplicationFocus(bool focused) { EventManager::Call(EventNames::APPLICATION_FOCUS); }

void GameApp::OnApplicationQuit() {
  SetOffLineTime(static_cast<double>(GameTool::GetTime()));
  EventManager::Call(EventNames::APPLICATION_Quit);
}
