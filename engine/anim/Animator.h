#pragma once
// The animation player: named states whose clips are data in the template. A
// track animates one property of the object itself or of a child (a path relative
// to the animator's object, "" for the object itself) through keys interpolated
// linearly; a state either loops or holds its last key.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"

namespace engine {

class ColorTarget;
class Transform;

// Key values: position x, y[, z]; rotation in degrees; scale x, y[, z]; color r, g,
// b[, a]; alpha. A left-out z or a keeps the target's own value.
enum class AnimProperty : int32_t { Position = 0, Rotation = 1, Scale = 2, Color = 3, Alpha = 4 };

struct AnimKey {
  float t = 0;  // seconds from the start of the state
  std::vector<float> value;
};

struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  std::vector<AnimKey> keys;  // in time order
};

struct AnimState {
  std::string name;
  float duration = 1;  // seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

class Animator final : public Behaviour {
 public:
  // Data: change it only while nothing plays.
  std::vector<AnimState> states;
  std::string defaultState;  // played whenever the animator is enabled; "" for none
  bool ignoreTimeScale = false;
  float speed = 1;  // how fast its states play, 1 as authored
  std::function<void(const std::string& state)> onStateFinished;  // non-looping states

  // Starts the state `from` seconds in (clamped to its length; 0: its beginning); an
  // unknown name is only a warning.
  void Play(std::string_view name, float from = 0);
  void Stop();
  bool IsPlaying() const { return playing_; }
  // The state last played ("" before any).
  const std::string& currentState() const;
  float stateTime() const { return time_; }

  void OnEnable() override;
  void Update() override;

 private:
  struct Bound {
    const AnimTrack* track = nullptr;
    Ref<Transform> transform;
    Ref<Component> colorOwner;
    ColorTarget* color = nullptr;
  };

  void Bind(const AnimState& state, bool quiet);
  bool CheckTrack(const AnimState& state, const AnimTrack& track, bool quiet) const;
  void Apply(float t);
  static void ApplyTrack(const Bound& b, float t);

  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
  std::vector<Bound> bound_;
  std::vector<char> warned_;  // per state: its faults were logged at an earlier play
};

}  // namespace engine
