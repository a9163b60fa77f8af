#pragma once
// Predicts where a shot would end: the ball flies straight along the gun at its speed,
// frame by frame, against the volumes of the loaded segments posed where their
// animations will have them. The world is deterministic, so this is what the physics
// step will find, give or take the margins below.
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/base/Object.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/WorldPoser.h"

class ElementBase;
class MapItem;

struct ShotOutcome {
  // Unsure: a cannon on the way is grazed, within the margin, so whether it catches
  // the ball is not known.
  enum class Kind { Caught, Finish, Death, Lost, Unsure };
  Kind kind = Kind::Lost;
  const ElementBase* element = nullptr;  // the cannon, finish line, wall or frame touched
  int frames = 0;                         // frames of flight until then
  bool Safe() const { return kind == Kind::Caught || kind == Kind::Finish; }
  // Safe and higher up the course than `y`: a catch below only replays the climb. A
  // catch in one of the cannons in `left` is none either: cannons that orbit trade
  // heights, so one already left behind can sit above the gun for a moment.
  bool Progress(float y, std::span<const ElementBase* const> left = {}) const;
};

struct ShotSetup {
  const engine::Transform* muzzle = nullptr;  // the gun (or the ball at its start)
  const ElementBase* from = nullptr;          // the cannon fired from: flown through
  float speed = 1;                            // units per second
  float radius = 0.1f;                        // the ball's volume
  float dt = 1.0f / 60;                       // frame step
  // Whether the gun's animator moves it in the firing frame before the ball reads the
  // tap (LevelBot asks the engine). Unknown: the shot counts only when safe both ways.
  std::optional<bool> gunMovesFirst;
  // Whether a catch by a self-firing cannon follows on to where its shot ends, as a tap
  // does; off, the catch itself is the outcome (one flight at a time).
  bool followSelfFiring = true;
  // Margins for the bot's own taps; a measure of what the game itself allows sets both
  // to 0 (FlightPredictor::Exact).
  float deathMargin = 0.03f;
  float catchMargin = 0.06f;
};

class FlightPredictor {
 public:
  // Margins that make a prediction hold even when the frame order shifts a moving part
  // by one frame: walls count as this much closer, cannons as this much smaller.
  static constexpr float kDeathMargin = ShotSetup{}.deathMargin;
  static constexpr float kCatchMargin = ShotSetup{}.catchMargin;
  // The shot without margins: what the game will do, not what is safe to count on.
  static ShotSetup Exact(ShotSetup shot) {
    shot.deathMargin = shot.catchMargin = 0;
    return shot;
  }
  static constexpr float kMaxFlight = 4.0f;  // seconds; a longer flight is lost

  // The elements, volumes and animators of the loaded segments; a flight that climbs
  // past `topY` has left the loaded course and counts as lost.
  void Gather(const std::vector<engine::Ref<MapItem>>& segments, float topY);
  static constexpr int kMaxChain = 8;  // self-firing cannons followed from one shot

  // The shot fired on the frame `fireFrame` frames after the next one, followed on
  // through any self-firing cannons it is caught by.
  ShotOutcome Predict(const ShotSetup& shot, int fireFrame) { return Predict(shot, {fireFrame, 0}); }
  // The same for the shot fired `seconds` after the next frame's start: the game's
  // clock need not keep to the frame step of the prediction.
  ShotOutcome PredictAt(const ShotSetup& shot, float seconds);
  // For predictions in a later frame than the gathering: takes the moving parts' poses
  // as they are now, which each prediction puts back.
  void Refresh() { poser_.Remember(); }
  // Frames until the gathered course's moving parts repeat (WorldPoser::CycleFrames).
  int CycleFrames(float dt, int cap) const { return poser_.CycleFrames(dt, cap); }

 private:
  // When a shot is fired: whole frames from the next one, and seconds beyond them.
  struct FireTime {
    int frames = 0;
    float extra = 0;
  };
  ShotOutcome Predict(const ShotSetup& shot, FireTime fire);
  ShotOutcome PredictShot(const ShotSetup& shot, FireTime fire);
  struct Volume {
    const engine::Collider* collider;
    const ElementBase* element;
  };
  ShotOutcome Fly(const ShotSetup& shot, FireTime fire, bool gunLate);

  WorldPoser poser_;
  std::vector<Volume> volumes_;
  std::vector<engine::WorldShape> prev_;
  float topY_ = 0;
};
