#include "engine/physics/Sweep.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
constexpr float kTiny = 1e-12f;

// Ray p + t*d against a circle; p may start inside.
std::optional<float> RayCircle(Vec2 p, Vec2 d, Vec2 c, float r) {
  const Vec2 m = p - c;
  const float cc = Dot(m, m) - r * r;
  if (cc <= 0) return 0.0f;
  const float a = Dot(d, d);
  const float b = Dot(m, d);
  if (a < kTiny || b >= 0) return std::nullopt;  // still, or moving away
  const float disc = b * b - a * cc;
  if (disc < 0) return std::nullopt;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return std::nullopt;
  return std::max(t, 0.0f);
}

// Ray p + t*d against the axis-aligned box |x| <= h.x, |y| <= h.y.
std::optional<float> RayBox(Vec2 p, Vec2 d, Vec2 h) {
  float tmin = 0, tmax = 1;
  const float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y}, hs[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(ds[i]) < kTiny) {
      if (std::fabs(ps[i]) > hs[i]) return std::nullopt;
      continue;
    }
    float t1 = (-hs[i] - ps[i]) / ds[i], t2 = (hs[i] - ps[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

std::optional<float> Earliest(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// A circle of radius r moving from p by d against a box centred at the origin with
// half extents h: a ray against the box grown by r with rounded corners, taken as
// the union of two stretched boxes and four corner circles.
std::optional<float> RayRoundedBox(Vec2 p, Vec2 d, Vec2 h, float r) {
  std::optional<float> t = RayBox(p, d, {h.x + r, h.y});
  if (r <= 0) return t;
  t = Earliest(t, RayBox(p, d, {h.x, h.y + r}));
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) t = Earliest(t, RayCircle(p, d, {sx * h.x, sy * h.y}, r));
  return t;
}

Vec2 ToLocal(const WorldShape& box, Vec2 v) { return {Dot(v, box.axisX), Dot(v, Perp(box.axisX))}; }

std::optional<float> CircleBox(const WorldShape& c, Vec2 move, const WorldShape& box) {
  return RayRoundedBox(ToLocal(box, c.center - box.center), ToLocal(box, move), box.half, c.radius);
}

float Radius(const WorldShape& box, Vec2 axis) {
  return box.half.x * std::fabs(Dot(box.axisX, axis)) + box.half.y * std::fabs(Dot(Perp(box.axisX), axis));
}

// Separating axes over time: on each axis the projections overlap during one
// interval of t; the boxes touch where all four intervals meet.
std::optional<float> BoxBox(const WorldShape& a, Vec2 move, const WorldShape& b) {
  const Vec2 axes[4] = {a.axisX, Perp(a.axisX), b.axisX, Perp(b.axisX)};
  float tmin = 0, tmax = 1;
  for (const Vec2& n : axes) {
    const float ra = Radius(a, n), rb = Radius(b, n);
    const float gap = Dot(b.center - a.center, n);  // b relative to a along n
    const float lo = gap - ra - rb, hi = gap + ra + rb;  // a's offset range that overlaps
    const float v = Dot(move, n);
    if (std::fabs(v) < kTiny) {
      if (lo > 0 || hi < 0) return std::nullopt;
      continue;
    }
    float t1 = lo / v, t2 = hi / v;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

}  // namespace

std::optional<float> SweepShapes(const WorldShape& a, Vec2 move, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) return RayCircle(a.center, move, b.center, a.radius + b.radius);
  if (a.kind == K::Circle) return CircleBox(a, move, b);
  if (b.kind == K::Circle) return CircleBox(b, move * -1.0f, a);
  return BoxBox(a, move, b);
}

Bounds BoundsOf(const WorldShape& s) {
  Vec2 e{s.radius, s.radius};
  if (s.kind == WorldShape::Kind::Box) {
    const Vec2 ax = s.axisX, ay = Perp(s.axisX);
    e = {s.half.x * std::fabs(ax.x) + s.half.y * std::fabs(ay.x), s.half.x * std::fabs(ax.y) + s.half.y * std::fabs(ay.y)};
  }
  return {s.center - e, s.center + e};
}

}  // namespace engine::physics
