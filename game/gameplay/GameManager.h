#pragma once
// The game-wide state: menus, a run, or its result; and the kind of run.
#include "game/core/SingletonMono.h"
#include "game/gameplay/GameState.h"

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

 private:
  void OnGameReady();
  void OnGameing();
  void OnGameEnd();

  ::GameState _gameState = ::GameState::Ready;
  ::LevelType levelType = ::LevelType::Normal;
};
