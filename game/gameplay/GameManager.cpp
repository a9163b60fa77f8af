#include "game/gameplay/GameManager.h"

#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/DailyClimb.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/GhostBall.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/ReplayStore.h"
#include "game/gameplay/RunRecorder.h"
#include "game/sdk/SDKManager.h"
#include "game/services/SoundManager.h"

namespace {
constexpr const char* kNewUserGuideKey = "NewUserGuide";
constexpr float kReplayEndPause = 1.0f;  // seconds the replay's end stays up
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

// Each run draws from a seed of its own, so what the menus drew before it changes
// nothing in it and its record replays it alone; a day's climb has the day's seed.
void GameManager::BeginRecord() {
  RunRecorder& recorder = RunRecorder::getInstance();
  RunRecord header;
  if (const RunRecord* replay = recorder.replay()) {
    header = *replay;
  } else {
    header.mode = levelType == ::LevelType::Normal ? RunMode::Level : dailyDay > 0 ? RunMode::Daily : RunMode::Endless;
    header.level = levelType == ::LevelType::Normal ? PlayerInfo::getInstance().SelectLevelId() : dailyDay;
    header.seed = header.mode == RunMode::Daily ? DailyClimb::Seed(dailyDay) : engine::Random::NextSeed();
    const ActorDataItem* skin = PlayerInfo::getInstance().CurrActor();
    header.skin = skin ? skin->DataTemp().ID : 1;
  }
  header.gameVersion = GameVersion();
  engine::Random::Seed(header.seed);
  recorder.Begin(std::move(header));
}

void GameManager::OnGameing() {
  outcomeLogged = false;
  GameScreens::Current().CloseMain();
  BeginRecord();
  // The endless mode has music of its own; levels keep the menu's.
  SoundManager::getInstance().PlaySound(levelType == ::LevelType::EndLess ? SoundName::BGM2 : SoundName::BGM1, true);
  if (levelType == ::LevelType::Normal) {
    const RunRecord* replay = RunRecorder::getInstance().replay();
    MapControl::Instance().StartLevel(replay ? replay->level : PlayerInfo::getInstance().SelectLevelId());
  } else {
    SDKManager::LogEvent(PointName::enterEndless, "");
    MapControl::Instance().StartLevel();
  }
  // After the runtime: the ball's skin takes its tint from the run's colour group.
  PlayerInfo::getInstance().StartGame();
  StartGhost();
  GameScreens::Current().OpenBattleUI();
  if (FixedFollowCamera* camera = FixedFollowCamera::instance()) {
    camera->ResetPosition();
    if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) camera->SetBackground(level->ColorGroup());
  }
}

// Over a cleared level and the endless climbs, the best run's ghost flies beside the
// ball (also in a replay, which thus races the best).
void GameManager::StartGhost() {
  GhostBall& ghost = GhostBall::Instance();
  const RunRecord* header = RunRecorder::getInstance().current();
  bool shown = GhostBall::Enabled() && header;
  if (shown && header->mode == RunMode::Level) {
    LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    const LevelItemData* level = levels ? levels->GetDataById(header->level) : nullptr;
    shown = level && level->GetLevelState() == LevelState::Unlock;
  }
  const PlayerControl& ball = PlayerControl::Instance();
  const engine::SpriteRenderer* look = ball.ActorRender();
  ghost.Begin(shown ? ReplayStore::Ghost(header->mode, header->level) : std::vector<engine::Vec2>{}, look,
              look ? look->transform().lossyScale().x : 1.0f);
}

void GameManager::FinishRecord() {
  RunRecorder& recorder = RunRecorder::getInstance();
  if (!recorder.recording()) return;  // finished already (a run left, then ended)
  const bool replayed = recorder.replaying();
  RunOutcome outcome;
  MapControl& map = MapControl::Instance();
  if (const LevelDataBase* level = map.GetCurrLevelData()) outcome.gold = std::llround(level->TriggerGoldCount());
  if (const NormalLevelData* level = levelType == ::LevelType::Normal ? map.GetNormalLevelData() : nullptr)
    outcome.complete = level->IsComplete();
  if (const EndlessLevelData* endless = levelType == ::LevelType::EndLess ? map.GetEndlessLevelData() : nullptr)
    outcome.score = std::llround(endless->Score());
  lastRecord = recorder.Finish(outcome);
  GhostBall::Instance().Stop();
  if (replayed || !lastRecord) return;  // a replay watched again is no run of the player's
  // A day's climb after its scored attempt is practice: kept among the recent runs only.
  if (lastRecord->mode == RunMode::Daily && !DailyClimb::Finish(lastRecord->level, outcome.score))
    ReplayStore::KeepRecent(*lastRecord);
  else if (ReplayStore::Keep(*lastRecord))
    ReplayStore::KeepGhost(lastRecord->mode, lastRecord->level, recorder.path());
}

void GameManager::OnGameEnd() {
  GameScreens::Current().CloseBattleUI();
  // Before the result opens, so it can show the best, whether this run set it and the
  // level's stars. A replay watched again pays nothing and changes no progress.
  const bool replayed = RunRecorder::getInstance().replaying();
  FinishRecord();
  if (replayed) {
    EndReplay();
    return;
  }
  KeepEndlessBest();
  KeepLevelRecord();
  GameScreens::Current().OpenGameResult(MapControl::Instance().GetCurrLevelData());
  if (LogLevelOutcome()) return;  // a completed level plays no end sound
  SoundManager::getInstance().PlaySound(SoundName::GameEnd, false);
}

bool GameManager::PlayReplay(const RunRecord& replay, int speed) {
  if (_gameState == ::GameState::Gameing) return false;
  if (replay.mode == RunMode::Level) {
    LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    if (!levels || !levels->GetDataById(replay.level)) return false;
  }
  if (!PlayerInfo::getInstance().WearForReplay(replay.skin)) return false;
  levelType = replay.mode == RunMode::Level ? ::LevelType::Normal : ::LevelType::EndLess;
  dailyDay = replay.mode == RunMode::Daily ? replay.level : 0;
  RunRecorder::getInstance().LoadReplay(replay);
  engine::Time::SetStepsPerLoop(speed);
  ChangeState(::GameState::Gameing);
  return true;
}

// No result screen: a replay pays nothing. The ball leaves the course and, a moment
// later, the menus come back as they were.
void GameManager::EndReplay() {
  engine::Time::SetStepsPerLoop(1);
  PlayerControl::Instance().EndGame();
  PlayerInfo::getInstance().WearOwnSkin();
  dailyDay = 0;
  engine::Tasks().Start(BackToMenus(), this);
}

engine::Task GameManager::BackToMenus() {
  co_await engine::WaitForSecondsRealtime{kReplayEndPause};
  GameManager& game = GameManager::Instance();
  if (game.GameState() == ::GameState::End) game.ChangeState(::GameState::Ready);
}

void GameManager::LeaveRun() {
  if (_gameState != ::GameState::Gameing) return;
  if (FixedFollowCamera* camera = FixedFollowCamera::instance()) camera->StopFlash();
  const bool replayed = RunRecorder::getInstance().replaying();
  FinishRecord();  // a run left is kept as it stood
  if (replayed) return;
  KeepEndlessBest();
  KeepLevelRecord();  // a level given up still keeps how far it got
  LogLevelOutcome();
}

void GameManager::KeepLevelRecord() {
  if (NormalLevelData* level = levelType == ::LevelType::Normal ? MapControl::Instance().GetNormalLevelData() : nullptr)
    level->RecordOutcome();
}

void GameManager::KeepEndlessBest() {
  EndlessLevelData* endless = levelType == ::LevelType::EndLess ? MapControl::Instance().GetEndlessLevelData() : nullptr;
  if (!endless) return;
  PlayerInfo& player = PlayerInfo::getInstance();
  if (endless->Score() > player.EndLessBestScore()) {
    player.SetEndLessBestScore(endless->Score());
    endless->SetNewBest();
  }
}

bool GameManager::LogLevelOutcome() {
  NormalLevelData* level = levelType == ::LevelType::Normal ? MapControl::Instance().GetNormalLevelData() : nullptr;
  if (!level || outcomeLogged) return level && level->IsComplete();
  outcomeLogged = true;
  const std::string id = std::to_string(level->LevelData().DataTemp().ID);
  if (level->IsComplete()) {
    SDKManager::LogEvent(PointName::completeLevel, id);
    if (LevelDataModule* levels = DataModuleManger::GetLevelDataModule()) levels->LevelComplete(PlayerInfo::getInstance());
    return true;
  }
  SDKManager::LogEvent(PointName::faildLevel, id);
  return false;
}
