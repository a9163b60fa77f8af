#pragma once
// Pausing a run. The HUD's pause button, the window losing focus and the application
// going to the background all pause it: game time stops (time scale 0, so the ball,
// the cannons, tweens on game time, the revive countdown and every task on game time
// wait), the game's sound is held and the pause card opens. Only the card's buttons
// end it (GamePause::Resume), so a run never goes on by itself when the player comes
// back. Outside a run (menus, the result screen) and while a video shows nothing is
// paused; a video holds the game's sound by itself.
#include <any>

#include "game/core/SingleBase.h"

class GamePause : public SingleBase<GamePause> {
 public:
  ~GamePause();
  // Listens to the application's pause and focus moments and to videos.
  void Init();

  // Pauses the run when one is being played; nothing otherwise.
  void Pause();
  // Back to play: time, sound and the card as they were before the pause.
  void Resume();
  bool IsPaused() const { return paused; }
  // Whether a run is being played that a pause would stop.
  static bool RunIsOn();

  void APPLICATION_PAUSE(const std::any& isPaused);
  void APPLICATION_FOCUS(const std::any& isFocused);
  void OnVideoShow(const std::any& isShowing);

 private:
  friend class SingleBase<GamePause>;
  GamePause() = default;

  bool subscribed = false;
  bool paused = false;
  bool videoShowing = false;
  float timeScaleBefore = 1;
};
