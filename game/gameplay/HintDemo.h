#pragma once
// Shows the new idea of a level before its first tap: a ghost of the ball flies the
// first shots as they are best taken, each in the middle of its window, and starts over
// until the player taps. The shots are planned with the predictor the Perfect judge
// uses, a few predictions a frame, ahead of the ghost. The first tap ends the show and
// tells the HUD (OnHintEnd), whose hint card goes with it.
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/gameplay/FlightPredictor.h"

class Element_Cannon_Base;
class MapItem;
class PlayerControl;

class HintDemo : public engine::Behaviour {
 public:
  static constexpr const char* GhostTemplate = "HintGhost";
  static constexpr int kMaxTaps = 4;             // taps shown before the ghost starts over
  static constexpr float kFirstWait = 0.6f;      // seconds at the start before its first shot
  static constexpr float kRest = 0.35f;          // the least it rests in a cannon
  static constexpr float kEndWait = 1.0f;        // seconds in its last cannon before it starts over
  static constexpr float kLongestWait = 6.0f;    // a cannon with no window this soon ends the show
  static constexpr float kWidestWindow = 1.2f;   // a window is looked at this far at most
  // Frames of predicted flight planned a frame, as many as the Perfect judge's sweep.
  static constexpr int kFlightPerFrame = 250;
  static constexpr float kMaxCycle = 10.0f;      // the longest repeat of the world looked for

  void LateUpdate() override;

  // Whether the ghost is up (for tests and scripts).
  bool showing() const { return phase_ == Phase::Showing; }

 private:
  enum class Phase { Waiting, Showing, Over };
  // One flight of the ghost: fired from `from` (nullptr: the ball's start) at `fireAt`,
  // caught by `to` (nullptr: the finish) at `caughtAt`; game times.
  struct Leg {
    engine::Ref<const Element_Cannon_Base> from;
    double fireAt = 0;
    double caughtAt = 0;
    engine::Ref<const Element_Cannon_Base> to;
  };

  bool Wanted() const;
  void Begin(double now);
  void End();
  void StartPlan(double now);
  void Plan(double now);
  void PlanLegs(double fireAt, double now, int& budget);
  ShotSetup ShotFrom(const Element_Cannon_Base* cannon) const;
  ShotOutcome PredictTap(const ShotSetup& shot, double readAt, double now);
  engine::Vec3 RestPosition(const Element_Cannon_Base* cannon) const;
  double EndOfShow() const;
  void Play(double now);

  engine::Ref<PlayerControl> player_;
  engine::Ref<engine::GameObject> ghost_;
  Phase phase_ = Phase::Waiting;
  FlightPredictor predictor_;
  std::vector<engine::Ref<MapItem>> segments_;
  float radius_ = 0.1f;

  // The plan: legs found so far, and the search for the next tap's window.
  std::vector<Leg> legs_;
  bool planned_ = false;
  int taps_ = 0;
  engine::Ref<const Element_Cannon_Base> from_;
  double searchFrom_ = 0;
  double probe_ = 0;
  std::optional<double> windowFirst_;
  float visibleTop_ = 0;
  double cycle_ = 0;  // seconds until what moves repeats (0: not within kMaxCycle)

  // The show: the leg flown or waited for, and where its flight began.
  size_t leg_ = 0;
  bool flying_ = false;
  double launchedAt_ = 0;
  engine::Vec3 launchPos_;
  engine::Vec3 launchDir_;
};
