#pragma once
// Plays the run through the same tap input as a player. While the ball waits in a
// cannon (or at its start) it predicts, every frame, where a shot fired on the next
// frame would end, and taps on the first frame whose shot is caught by another cannon
// or reaches the finish. It also measures the tap window: for how many consecutive
// frames from there a shot would still be safe.
//
// To test deaths it can also miss on purpose: from a cannon it then fires the first
// shot that kills the ball (moving on with a safe shot where none comes), and it can
// stand aside and leave the taps to someone else.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"
#include "game/dev/bot/FlightPredictor.h"

namespace engine {
class Application;
}
class PlayerControl;

class LevelBot : public engine::Behaviour {
 public:
  static constexpr float kStuckAfter = 12.0f;   // seconds in one cannon without a safe shot
  static constexpr int kWindowScanFrames = 90;  // windows are measured up to this length
  // A window narrower than this is passed over for kComfortWait seconds: the earliest
  // safe frame can be a lucky line to a far cannon. After that the widest window seen
  // so far is awaited again (moving parts repeat), and after twice as long any will do.
  static constexpr int kComfortFrames = 8;
  static constexpr float kComfortWait = 2.5f;  // seconds: longer than any cycle of the shipped cannons

  enum class Mode { Play, Miss, Off };
  // Seconds a missing bot waits in one cannon for a deadly shot before it moves on.
  static constexpr float kMissPatience = 3.0f;

  struct Tap {
    std::string segment;  // where the ball was fired from
    std::string cannon;   // "" at the start position
    std::string target;   // what the shot was predicted to reach
    int flightFrames = 0;  // predicted, until the catch or the finish
    int windowFrames = 0;
    float windowMs = 0;
  };

  void LateUpdate() override;

  Mode mode() const { return mode_; }
  // Takes effect on the next frame; a stuck bot plays again.
  void SetMode(Mode mode);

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

  // Puts a bot on a persistent object, so it plays whatever run the app starts, and
  // prints its summary when the app quits (--bot).
  static LevelBot& Attach(engine::Application& app);

 private:
  void Decide();
  // Miss mode: whether the shot of the next frame is the one to take.
  bool MissNow(const ShotOutcome& outcome, bool inCannon, float y) const;

  Mode mode_ = Mode::Play;
  engine::Ref<PlayerControl> player_;  // the ball, once a scene has one
  FlightPredictor predictor_;
  std::vector<Tap> taps_;
  const void* waitingIn_ = nullptr;  // the cannon (or null at the start) being waited in
  float waited_ = 0;
  int widestSeen_ = 0;  // frames: the widest window while waiting in this cannon
  bool waiting_ = false;
  bool tapPending_ = false;
  bool stuck_ = false;
  const ElementBase* expected_ = nullptr;  // the cannon the last tap should reach
  int mispredicted_ = 0;
  std::string problem_;
};
