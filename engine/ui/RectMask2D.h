#pragma once
// Clips the drawing and the pointer hits of its subtree to its own rectangle (the
// viewport of a scroll view). Rotated masks clip to their screen-aligned bounds.
#include "engine/scene/Behaviour.h"

namespace engine {

class RectMask2D final : public Behaviour {
 public:
  ~RectMask2D() override;
  void Awake() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
