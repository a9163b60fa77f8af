#pragma once
// The size of the output in pixels (set by the application and the render stage from
// the backend), and the reference resolution of the layout: portrait 720 x 1280.
// Reference units scale pixels so that the output height is 1280 units.
#include "engine/math/Vec.h"

namespace engine::Screen {

constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;

int width();
int height();
void SetSize(int width, int height);
// Reference units per pixel.
float referenceScale();
inline Vec2 ToReference(Vec2 pixels) { return pixels * referenceScale(); }
inline Vec2 center() { return {static_cast<float>(width()) * 0.5f, static_cast<float>(height()) * 0.5f}; }

// The margins of the output that a notch, rounded corners or the system's bars cover,
// in pixels (none on the desktop). Layouts keep what must be seen and pressed inside.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const Insets&) const = default;
};
Insets safeInsets();
void SetSafeInsets(const Insets& pixels);

}  // namespace engine::Screen
