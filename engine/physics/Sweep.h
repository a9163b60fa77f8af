#pragma once
// Swept overlap of two world shapes under straight-line relative motion.
#include <optional>

#include "engine/physics/Collider.h"

namespace engine::physics {

// The earliest t in [0, 1] at which `a`, moved by t * `move`, touches `b` (touching
// edges count). 0 when they already overlap at the start; none when they never meet.
std::optional<float> SweepShapes(const WorldShape& a, Vec2 move, const WorldShape& b);

inline bool Overlaps(const WorldShape& a, const WorldShape& b) { return SweepShapes(a, {}, b).has_value(); }

// World-space bounds of a shape.
struct Bounds {
  Vec2 min, max;
};
Bounds BoundsOf(const WorldShape& s);

}  // namespace engine::physics
