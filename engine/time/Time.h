#pragma once
// The frame clock. Scaled time drives gameplay and waits; unscaled time ignores
// the time scale. Values are those of the frame being run.
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  void Advance(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    ++frameCount_;
  }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frameCount_; }
  // Steps the run loop takes for each one it owes: 1, or 2 and 4 for a replay watched
  // faster (each still the fixed step, so it plays the same run).
  int stepsPerLoop() const { return stepsPerLoop_; }
  void SetStepsPerLoop(int n) { stepsPerLoop_ = n < 1 ? 1 : n; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0;
  int64_t frameCount_ = 0;
  int stepsPerLoop_ = 1;
};

// Shorthand for the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
void SetStepsPerLoop(int n);
}  // namespace Time

}  // namespace engine
