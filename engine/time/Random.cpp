/*
 * Turns raw 64-bit Mersenne Twister output into ranges, floats and points, with one integer
 * mapping shared by Random and RandomStream. Random's callers draw from a single generator, so
 * each draw shifts what later callers get. Seed records the seed and restarts that generator.
 */
#include "engine/time/Random.h"

#include "engine/base/RunWide.h"

namespace engine {
namespace {
constexpr uint64_t kFirstSeed = 0x5eedc0ffeeULL;
uint64_t g_seed = kFirstSeed;

int RangeOf(std::mt19937_64& gen, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the draw unbiased.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 6 the limit is UINT64_MAX - 3: the top four values are redrawn, leaving each
  // remainder equally likely.
  uint64_t r;
  do r = gen(); while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}
}  // namespace

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 gen(g_seed);
  return gen;
}

void Random::Seed(uint64_t seed) {
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { Random::Seed(kFirstSeed); });
  g_seed = seed;
  Generator().seed(seed);
}

uint64_t Random::seed() { return g_seed; }

int Random::Range(int minInclusive, int maxExclusive) { return RangeOf(Generator(), minInclusive, maxExclusive); }

int RandomStream::Range(int minInclusive, int maxExclusive) { return RangeOf(gen_, minInclusive, maxExclusive); }

float Random::Value() {
  // Dividing 53 bits by 2^53 - 1 rather than 2^53 makes 1 reachable.
  return static_cast<float>(static_cast<double>(Generator()() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
  // Points outside the sphere are redrawn, so the number of draws used varies.
  for (;;) {
    Vec3 v{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
    if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) return v;
  }
}

}  // namespace engine
