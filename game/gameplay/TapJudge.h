#pragma once
// Judges the player's taps by their windows: a tap in the middle third of the window
// it fell in is Perfect, with a sound, a flash at the cannon and one more on the run's
// combo. While the ball waits in a cannon (or at its start) the judge sweeps the next
// shot over the frames ahead, a few predictions a frame (WindowSweep), so the window is
// mostly known when the tap comes; the tap is judged in the late update of its frame,
// when the world is where that frame leaves it.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/gameplay/FlightPredictor.h"
#include "game/gameplay/WindowSweep.h"

class Element_Cannon_Base;
class MapItem;
class PlayerControl;

class TapJudge : public engine::Behaviour {
 public:
  static constexpr const char* FlashTemplate = "PerfectFlash";
  // Frames of predicted flight a frame while the ball waits (WindowSweep::Advance):
  // about 0.2 ms, a few shots of the usual length.
  static constexpr int kFlightPerFrame = 250;
  // The longest cycle swept; moving parts out of step are swept this far.
  static constexpr float kMaxCycle = 10.0f;

  void LateUpdate() override;

  // The last tap's verdict (None before any), for tests and scripts.
  TapVerdict lastVerdict() const { return lastVerdict_; }

 private:
  // Where the ball rests: the cannon it rides, or nullptr at its start.
  struct Rest {
    bool resting = false;
    const Element_Cannon_Base* cannon = nullptr;
  };
  Rest RestNow() const;
  void StartSweep(PlayerControl& player, double now);
  void OnTap(double now);
  void ShowPerfect();

  engine::Ref<PlayerControl> player_;
  FlightPredictor predictor_;
  std::vector<engine::Ref<MapItem>> ahead_;
  WindowSweep sweep_;
  Rest rest_;                   // as the last late update found it
  size_t sweptSegments_ = 0;    // segments loaded when the sweep began: a new one may change the shot
  engine::Ref<engine::Transform> muzzle_;  // the gun (or the ball at its start): the flash goes there
  TapVerdict lastVerdict_ = TapVerdict::None;
};
