#pragma once
// How big a canvas unit is on screen. The game is laid out for a 720x1280 portrait
// reference; Expand (the default) scales so the whole reference area fits, so a taller
// or wider window shows the reference area centred and full-screen stretched elements
// reach into the extra space (1080x2400: scale 1.5, canvas 720x1600).
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;  // 0 width, 1 height (MatchWidthOrHeight only)
  float scaleFactor = 1;         // ConstantPixelSize only

  // Screen pixels per canvas unit for a window of `screen` pixels.
  float ComputeScale(Vec2 screen) const;
};

}  // namespace engine
