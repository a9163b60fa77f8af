#pragma once
// Critically damped approach of `current` to `target`: reaches it in about
// `smoothTime` seconds without overshoot, with no speed limit; `velocity` carries
// over between calls.
namespace engine {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace engine
