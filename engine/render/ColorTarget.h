#pragma once
// Something with a tint that tweens and animations can drive: sprite renderers, UI
// images and labels, canvas groups (alpha only).
#include "engine/math/Vec.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& c) = 0;
};

}  // namespace engine
