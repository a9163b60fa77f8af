#pragma once
// The screens gameplay opens and closes. Until the view manager exists every call
// does nothing; the screens layer installs its own GameScreens (UIManager calls)
// at start-up. The developer start (DevRun.h) installs one with no screens.
#include <memory>
#include <string>

#include "game/gameplay/GameState.h"

class LevelDataBase;
enum class ItemType : int32_t;

class GameScreens {
 public:
  virtual ~GameScreens() = default;

  // The main screen: bottomState 1 is its Main tab, tabState 0, isLoading shows the
  // loading cover instead of the opening animation.
  virtual void OpenMain(int bottomState, int tabState, bool isLoading) {}
  virtual void CloseMain() {}
  virtual void OpenBattleUI() {}
  virtual void CloseBattleUI() {}
  // The battle HUD's new-user guide mask.
  virtual void CloseGuide() {}
  // The result screen ends the player's run as it opens (PlayerInfo::EndGame).
  virtual void OpenGameResult(LevelDataBase* levelData) {}
  // The revive offer, 1.7 s after a death.
  virtual void OpenRestart() {}
  // The pause card over a paused run (GamePause), and its close on resume.
  virtual void OpenPause() {}
  virtual void ClosePause() {}
  // The bottom edge of the battle HUD's top band, in screen pixels from the top; 0
  // while no HUD shows. The course's view starts below it.
  virtual float HudBandBottom() const { return 0; }
  // The one-button notice of a paid reward (texts 1038, 1037 with "XXX", 1042).
  virtual void ShowRewardBox(ItemType type, double value) {}
  // A tip by its id (GameConfig's tips), in the current language.
  virtual void ShowTip(const std::string& tip) {}

  // The installed screens (a do-nothing default until one is installed).
  static GameScreens& Current();
  // nullptr restores the default.
  static void Install(std::unique_ptr<GameScreens> screens);
};
