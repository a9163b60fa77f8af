/*
 * Turns a window size into pixels per canvas unit, from a fixed factor or from the width and
 * height ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float sx = screen.x / referenceResolution.x;
  const float sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blend in log space so 0.5 treats halving and doubling alike.
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With ratios 2 and 0.5 and t at 0.5, the logs 1 and -1 average to 0, which gives a scale of
      // 1.
      return std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
    }
  }
  return 1;
}

}  // namespace engine
