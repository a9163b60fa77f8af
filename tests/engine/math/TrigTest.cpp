/*
 * Compares SinCosDegrees with the standard library over six turns, then demands exact values at
 * quarter turns.
 */
#include "engine/math/Trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Trig, AgreesWithTheLibraryToAFloatAndIsExactOnTheAxes) {
  for (float deg = -1080; deg <= 1080; deg += 0.37f) {
    const engine::SinCos t = engine::SinCosDegrees(deg);
    // Worked out in double, so the reference adds no error that matters beside the 1e-7 allowed.
    const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(t.sin, std::sin(r), 1e-7) << deg;
    EXPECT_NEAR(t.cos, std::cos(r), 1e-7) << deg;
  }
  const struct {
    float deg, sin, cos;
  } axes[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {360, 0, 1}, {-720, 0, 1}};
  for (const auto& a : axes) {
    const engine::SinCos t = engine::SinCosDegrees(a.deg);
    EXPECT_EQ(t.sin, a.sin) << a.deg;
    EXPECT_EQ(t.cos, a.cos) << a.deg;
  }
}

}  // namespace
