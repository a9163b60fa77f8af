/*
 * Draws seeded normal errors in pairs; the second waits in spare_ for the next call.
 */
#include "game/dev/bot/TapError.h"

#include <cmath>
#include <numbers>

uint64_t TapError::NextBits() {  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits plus one, scaled by 2^-53, can reach 1 but not 0, keeping Next's logarithm
// finite.
double TapError::Uniform() { return (static_cast<double>(NextBits() >> 11) + 1.0) * 0x1.0p-53; }

double TapError::Next() {  // Box-Muller, two errors a draw
  if (hasSpare_) {
    hasSpare_ = false;
    return spare_;
  }
  const double r = std::sqrt(-2.0 * std::log(Uniform()));
  const double a = 2.0 * std::numbers::pi * Uniform();
  spare_ = r * std::sin(a);
  hasSpare_ = true;
  return r * std::cos(a);
}
