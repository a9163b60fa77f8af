#pragma once
// The application root: it survives every scene load, keeps the version time (the
// first start of the installed version), counts game time with the one-second game
// timer, and turns the application's pause, focus and quit moments into events and
// stored times.
#include <map>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/tasks/Task.h"
#include "game/core/SingletonMono.h"

class GameApp : public SingletonMono<GameApp> {
 public:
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

  // Never ends: every second of game time adds 1 to GameTime and raises ON_GAME_TIMER.
  static engine::Task OnGameTimer();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};
