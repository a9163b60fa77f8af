#pragma once
// The one random source of the game. Seeded once per run (--seed), so the same seed
// and the same inputs replay the same run. The mapping from raw bits to ranges is our
// own, so results do not depend on the standard library's distributions.
#include <cstdint>
#include <random>

#include "engine/math/Vec.h"

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static Vec3 InsideUnitSphere();
  // 64 fresh bits: the seed of a run that must be replayable apart from what came before.
  static uint64_t NextSeed() { return Generator()(); }

 private:
  static std::mt19937_64& Generator();
};

// Draws of their own, in Random's mapping, seeded once (NextSeed): what they give does not
// depend on what else the run draws meanwhile (an endless climb's later segments
// against the camera's shakes).
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : gen_(seed) {}
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
