#pragma once
// The game-wide state: menus, a run, or its result; and the kind of run.
#include "engine/tasks/Task.h"
#include "game/core/SingletonMono.h"
#include <optional>

#include "game/gameplay/GameState.h"
#include "game/gameplay/RunRecord.h"

class GameManager : public SingletonMono<GameManager> {
 public:
  bool isLoading = false;

  ::GameState GameState() const { return _gameState; }
  void SetGameState(::GameState state);
  void ChangeState(::GameState state) { SetGameState(state); }
  ::LevelType LevelType() const { return levelType; }
  void SetLevelType(::LevelType type) { levelType = type; }
  // Stored under "NewUserGuide", default true; read and written through the store.
  static bool IsNewUserGuide();
  static void SetIsNewUserGuide(bool value);

  void RefreshGameState();
  // The run is left before its end (the pause card's way home): logs its outcome as
  // its end would (a cleared or failed level, the endless best), once, and calls off
  // the end flash, so nothing of the run goes on after it.
  void LeaveRun();

  // Plays `replay` (its course, seed, skin and taps) with the HUD, at `speed` steps a
  // frame (1, 2, 4); it pays nothing, changes no progress and ends back on the main
  // screen. False when a run is on or its level or skin is not in the tables.
  bool PlayReplay(const RunRecord& replay, int speed = 1);
  // The next endless runs climb this day's course (YYYYMMDD; 0: the endless climb).
  void SetDailyDay(int day) { dailyDay = day; }
  int DailyDay() const { return dailyDay; }
  // The record of the run that ended last (a replay's: the run it re-simulated).
  const std::optional<RunRecord>& LastRecord() const { return lastRecord; }

 private:
  void OnGameReady();
  void OnGameing();
  void OnGameEnd();
  // An endless run's score becomes the best when it beats it.
  void KeepEndlessBest();
  // The level's stars and furthest progress, saved once a run (NormalLevelData::RecordOutcome).
  void KeepLevelRecord();
  // "completeLevel" (and the unlock) or "faildLevel" for a normal run, once a run;
  // true for a completed level.
  bool LogLevelOutcome();
  bool outcomeLogged = false;
  void BeginRecord();
  void FinishRecord();
  void EndReplay();
  void StartGhost();
  static engine::Task BackToMenus();

  ::GameState _gameState = ::GameState::Ready;
  ::LevelType levelType = ::LevelType::Normal;
  int dailyDay = 0;
  std::optional<RunRecord> lastRecord;
};
