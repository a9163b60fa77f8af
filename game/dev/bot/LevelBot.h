#pragma once
// Plays the run through the same tap input as a player. When the ball is ready in a
// cannon (or at its start) it sweeps the shot over one full cycle of what moves
// (TapWindows.h): every window in which a tap sends the ball up the course. It takes
// the widest window, the soonest of equals, taps a few frames inside it, and checks
// that the ball is caught where it foresaw.
//
// As a model of a human player (SetError) it aims at the middle of the window instead
// and misses by a normal error, and fires whatever the shot then does.
//
// To test deaths it can also miss on purpose: from a cannon it then fires the first
// shot that kills the ball (moving on with a safe shot where none comes), and it can
// stand aside and leave the taps to someone else.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"
#include "game/gameplay/FlightPredictor.h"
#include "game/gameplay/TapWindows.h"
#include "game/dev/bot/TapError.h"

namespace engine {
class Application;
}
class Element_Cannon_Base;
class MapItem;
class PlayerControl;

class LevelBot : public engine::Behaviour {
 public:
  static constexpr float kStuckAfter = 12.0f;  // seconds in one cannon without a safe shot
  // The longest cycle swept; a longer one (moving parts out of step) is swept this far.
  static constexpr float kMaxCycle = 10.0f;
  static constexpr int kTapInset = 3;    // frames inside its window the bot taps
  static constexpr int kEqualSlack = 2;  // windows this many frames apart count as equal
  // An erring player aims this many standard deviations ahead at least, so an early
  // miss can happen as often as a late one.
  static constexpr double kErrorLead = 3;

  enum class Mode { Play, Miss, Off };
  // Seconds a missing bot waits in one cannon for a deadly shot before it moves on.
  static constexpr float kMissPatience = 3.0f;

  struct Tap {
    std::string segment;  // where the ball was fired from
    std::string cannon;   // "" at the start position
    std::string target;   // what the shot was predicted to reach
    int flightFrames = 0;  // predicted, until the catch or the finish
    bool open = false;     // nothing that matters moves: a tap succeeds at any moment
    int windowFrames = 0;  // the window tapped in (0 when open, or for a deadly shot)
    float windowMs = 0;
    int cycleFrames = 0;             // the cycle the windows were swept over
    std::vector<TapWindow> windows;  // every window of that cycle
    float waitMs = 0;                // from the sweep, with the ball ready, to the tap
    float atSeconds = 0;             // game time since the bot was attached
  };
  // Taps listed when a level quits unfinished: enough to show a loop between cannons.
  static constexpr size_t kTapsShownUnfinished = 12;

  void LateUpdate() override;

  Mode mode() const { return mode_; }
  // Takes effect on the next frame; a stuck bot plays again.
  void SetMode(Mode mode);
  // After this many taps the bot stands aside (Mode::Off), leaving the next shot to
  // someone else.
  void StopAfter(size_t taps) { stopAfter_ = taps; }
  // Plays as a player who misses the middle of each window by a normal error of `ms`
  // milliseconds (0: the perfect bot), the errors drawn from `seed`.
  void SetError(float ms, uint64_t seed);
  float errorMs() const { return errorMs_; }

  const std::vector<Tap>& taps() const { return taps_; }
  bool stuck() const { return stuck_; }
  // Shots caught by another cannon than the prediction said: the model has drifted
  // from the game (reported, since such a course was passed by luck).
  int mispredicted() const { return mispredicted_; }
  // Why the bot gave up ("" while it plays).
  const std::string& problem() const { return problem_; }
  // The narrowest window among the taps, in milliseconds (0 without taps).
  float NarrowestWindowMs() const;
  // Where the ball is now, for reports: its segment and cannon.
  static std::string Where();
  // The one line the game prints for --bot when it quits.
  std::string Summary() const;
  // One line for a tap: where from, what it aimed at, its flight and its window.
  static std::string TapText(const Tap& tap, float dt);

  // Puts a bot on a persistent object, so it plays whatever run the app starts, and
  // prints its summary when the app quits (--bot).
  static LevelBot& Attach(engine::Application& app);

 private:
  // What LateUpdate does: watch the ball, plan, tap.
  void Decide();
  // The shot of the next frame from where the ball waits; false when there is none.
  bool SetUpShot(ShotSetup& shot, Element_Cannon_Base*& cannon);
  void Play();
  void Miss();
  // Sweeps the cycle and picks the window and frame to tap on.
  void Plan(const ShotSetup& shot, float y);
  int ErringTapFrame(const TapWindow& window, float dt);
  void Fire(const ShotOutcome& outcome, Element_Cannon_Base* cannon, int windowFrames, bool open);
  // Miss mode: whether the shot of the next frame is the one to take.
  bool MissNow(const ShotOutcome& outcome, bool inCannon, float y) const;

  Mode mode_ = Mode::Play;
  engine::Ref<PlayerControl> player_;  // the ball, once a scene has one
  FlightPredictor predictor_;
  std::vector<engine::Ref<MapItem>> ahead_;  // the segments a shot is predicted against
  std::vector<Tap> taps_;
  const void* waitingIn_ = nullptr;  // the cannon (or null at the start) being waited in
  float waited_ = 0;
  float clock_ = 0;  // game time since attached
  bool waiting_ = false;
  bool tapPending_ = false;
  bool stuck_ = false;
  const ElementBase* expected_ = nullptr;  // the cannon the last tap should reach
  // The cannons fired from in the segment the ball is in: going back to one is no
  // climb, however high it stands at the moment (orbiting cannons trade places).
  std::vector<const ElementBase*> left_;
  const MapItem* leftIn_ = nullptr;

  // The plan for the shot being waited on.
  bool planned_ = false;
  float plannedAt_ = 0;  // waited_ when swept
  size_t plannedSegments_ = 0;  // segments loaded then: a new one may offer other shots
  WindowScan scan_;
  int window_ = -1;     // index in scan_.windows, -1 when open or none
  int tapFrame_ = 0;    // frames after the sweep

  float errorMs_ = 0;
  TapError error_;

  engine::Application* app_ = nullptr;  // when attached to one (its frame log)
  size_t stopAfter_ = SIZE_MAX;
  int mispredicted_ = 0;
  std::string problem_;
};
