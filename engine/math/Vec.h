/*
 * Supplies the vector, colour, rotation and interpolation arithmetic as small value types; of the
 * operators, only Vec3's += and -= change their operand. Equality compares floats exactly, with no
 * tolerance, so results that differ by rounding are unequal. To rotate, an angle in degrees
 * becomes a Turn through SinCosDegrees, and Rotate applies that to a Vec2.
 */
#pragma once
// Small value types for a 2D game on a 3D-shaped API: positions and scales are
// 3-vectors, rotation is one angle about z in degrees.
#include <cmath>

#include "engine/math/Trig.h"

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vec2 xy() const { return {x, y}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Works component by component, where operator* takes one factor for all three: {2, 3, 1} and {4,
// 5, 1} give {8, 15, 1}.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Linear colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included, without clamping; White() leaves the other colour
  // unchanged.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The cosine and sine of an angle, kept to turn many vectors by it.
struct Turn {
  float cos = 1, sin = 0;
  static Turn Degrees(float degrees) {
    const SinCos t = SinCosDegrees(degrees);  // the same in every build (Trig.h)
    // SinCos holds the sine first and Turn the cosine first, so the order matters here.
    return {t.cos, t.sin};
  }
};

// With y up, a positive angle turns counter-clockwise: {1, 0} by 90 degrees gives {0, 1}.
inline Vec2 Rotate(Vec2 v, Turn t) { return {v.x * t.cos - v.y * t.sin, v.x * t.sin + v.y * t.cos}; }
inline Vec2 Rotate(Vec2 v, float degrees) { return Rotate(v, Turn::Degrees(degrees)); }

// t is not clamped, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) is 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi. A NaN fails both comparisons and comes back as it was.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

}  // namespace engine
