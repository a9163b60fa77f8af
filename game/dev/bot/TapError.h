#pragma once
// Normal errors from a generator of their own, seeded, the same on every platform that
// rounds the standard functions alike. Kept apart from engine::Random, so a model of a
// player (PlayerModel.h) plays the same course as the perfect bot under the same seed.
#include <cstdint>

class TapError {
 public:
  explicit TapError(uint64_t seed = 0) : state_(seed) {}
  // One error, in standard deviations.
  double Next();

 private:
  uint64_t NextBits();
  double Uniform();  // (0, 1]
  uint64_t state_;
  bool hasSpare_ = false;
  double spare_ = 0;
};
