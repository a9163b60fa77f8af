/*
 * Stretches the object over its parent, then pulls each edge in by the screen's inset, and skips
 * the work while insets and scale are unchanged.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
  const Screen::Insets insets = Screen::safeInsets();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  if (insets == applied_ && scale == appliedScale_) return;
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect || scale <= 0) return;
  applied_ = insets;
  appliedScale_ = scale;
  rect->SetAnchors({0, 0}, {1, 1});
  // Pixels to canvas units: 60 at scale 2 become 30.
  rect->SetOffsetMin(Vec2{insets.left, insets.bottom} / scale);
  rect->SetOffsetMax(Vec2{-insets.right, -insets.top} / scale);
}

}  // namespace engine
