#pragma once
// Sine and cosine of an angle in degrees made of + - * / only, which IEEE arithmetic
// rounds alike everywhere: the C libraries of the desktop and of the browser build give
// sin and cos that differ in the last bit, and a rotation that differs by a bit can
// turn a graze into a catch, so a replay would play out otherwise. Multiples of 90
// degrees come out exact (std::sin(pi) is not 0).
#include <cmath>

namespace engine {

struct SinCos {
  float sin = 0, cos = 1;
};

inline SinCos SinCosDegrees(float degrees) {
  double d = std::fmod(static_cast<double>(degrees), 360.0);  // fmod is exact
  if (d < 0) d += 360.0;
  int quadrant = static_cast<int>(d / 90.0);
  double r = d - 90.0 * quadrant;  // [0, 90], exact
  if (r > 45) {
    r -= 90;
    ++quadrant;
  }
  const double x = r * (3.14159265358979323846 / 180.0), x2 = x * x;
  // Taylor series on |x| <= pi/4: the first term left out is below 1e-13.
  const double s = x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156))))));
  const double c = 1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30 * (1 - x2 / 56 * (1 - x2 / 90 * (1 - x2 / 132)))));
  switch (quadrant & 3) {
    case 0: return {static_cast<float>(s), static_cast<float>(c)};
    case 1: return {static_cast<float>(c), static_cast<float>(-s)};
    case 2: return {static_cast<float>(-s), static_cast<float>(-c)};
    default: return {static_cast<float>(-c), static_cast<float>(s)};
  }
}

}  // namespace engine
