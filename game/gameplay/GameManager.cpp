/*
 * Runs the handler of the current state and then sends that state to the OnGameStateChange
 * listeners, so they hear of it after the handler has done its work. The level type has to be set
 * before the game enters Gameing, because that handler picks the music and the kind of run from
 * it. It has MapControl build the level runtime, then starts the player and the HUD. The End
 * handler reads the same runtime for the best score and the result.
 */
#include "game/gameplay/GameManager.h"

#include <string>

#include "game/core/EventManager.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/sdk/SDKManager.h"
#include "game/services/SoundManager.h"

namespace {
constexpr const char* kNewUserGuideKey = "NewUserGuide";
constexpr int kBottomStateMain = 1;
}  // namespace

// There is no check for an unchanged state: setting Gameing while in Gameing runs OnGameing again,
// which clears the current run and builds a new one.
void GameManager::SetGameState(::GameState state) {
  _gameState = state;
  RefreshGameState();
}

bool GameManager::IsNewUserGuide() { return PlayerPrefsTools::GetData(kNewUserGuideKey, true); }

void GameManager::SetIsNewUserGuide(bool value) { PlayerPrefsTools::SetData(kNewUserGuideKey, value); }

void GameManager::RefreshGameState() {
  switch (_gameState) {
    case ::GameState::Ready: OnGameReady(); break;
    case ::GameState::Gameing: OnGameing(); break;
    case ::GameState::End: OnGameEnd(); break;
  }
  EventManager::Call(EventNames::OnGameStateChange, _gameState);
}

void GameManager::OnGameReady() {
  SoundManager::getInstance().PlaySound(SoundName::BGM1, true);
  GameScreens::Current().OpenMain(kBottomStateMain, 0, isLoading);
  // The flag serves one opening. A later return to Ready passes false unless it has been set
  // again.
  isLoading = false;
}

void GameManager::OnGameing() {
  GameScreens::Current().CloseMain();
  // The endless mode has music of its own; levels keep the menu's.
  SoundManager::getInstance().PlaySound(levelType == ::LevelType::EndLess ? SoundName::BGM2 : SoundName::BGM1, true);
  if (levelType == ::LevelType::Normal) {
    MapControl::Instance().StartLevel(PlayerInfo::getInstance().SelectLevelId());
  } else {
    SDKManager::LogEvent(PointName::enterEndless, "");
    MapControl::Instance().StartLevel();
  }
  // After the runtime: the ball's skin takes its tint from the run's colour group.
  PlayerInfo::getInstance().StartGame();
  GameScreens::Current().OpenBattleUI();
  if (FixedFollowCamera* camera = FixedFollowCamera::instance()) {
    camera->ResetPosition();
    // The runtime can be null here: StartLevel(id) starts no run for an id that is not in the
    // level table.
    if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) camera->SetBackground(level->ColorGroup());
  }
}

void GameManager::OnGameEnd() {
  GameScreens::Current().CloseBattleUI();
  MapControl& map = MapControl::Instance();
  // Before the result opens, so it can show the best and whether this run set it.
  if (EndlessLevelData* endless = levelType == ::LevelType::EndLess ? map.GetEndlessLevelData() : nullptr) {
    PlayerInfo& player = PlayerInfo::getInstance();
    // A tie is no new best: with 40 stored, a score of 40 changes nothing, while 41 is stored and
    // marks the run.
    if (endless->Score() > player.EndLessBestScore()) {
      player.SetEndLessBestScore(endless->Score());
      endless->SetNewBest();
    }
  }
  GameScreens::Current().OpenGameResult(map.GetCurrLevelData());
  if (levelType == ::LevelType::Normal) {
    if (NormalLevelData* level = map.GetNormalLevelData()) {
      const std::string id = std::to_string(level->LevelData().DataTemp().ID);
      if (level->IsComplete()) {
        SDKManager::LogEvent(PointName::completeLevel, id);
        if (LevelDataModule* levels = DataModuleManger::GetLevelDataModule())
          levels->LevelComplete(PlayerInfo::getInstance());
        return;  // a completed level plays no end sound
      }
      SDKManager::LogEvent(PointName::faildLevel, id);
    }
  }
  // Reached by endless runs, by levels that were not completed, and by a Normal run that has no
  // runtime.
  SoundManager::getInstance().PlaySound(SoundName::GameEnd, false);
}
