/*
 * Scores a run of taps by multiplying the landing chances of its windows, taking each tap as
 * independent.
 */
#include "game/dev/bot/PlayerModel.h"

#include <cmath>
#include <numbers>

// A 100 ms window with a 50 ms error gives erf(0.707), about 0.68.
double TapChance(float windowMs, float errorMs) {
  if (windowMs <= 0 || errorMs <= 0) return 1;
  // |error| < half the window: erf(w / (2 sqrt(2) sigma)).
  return std::erf(static_cast<double>(windowMs) / (2.0 * std::numbers::sqrt2 * static_cast<double>(errorMs)));
}

double ClearChance(const std::vector<LevelBot::Tap>& taps, float errorMs) {
  double chance = 1;
  for (const LevelBot::Tap& tap : taps)
    if (!tap.open) chance *= TapChance(tap.windowMs, errorMs);
  return chance;
}
