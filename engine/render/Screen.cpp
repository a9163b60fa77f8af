/*
 * Holds the output's pixel size and safe margins as process-wide state that starts at the
 * reference size and can be reset.
 */
#include "engine/render/Screen.h"

#include "engine/base/RunWide.h"

namespace engine::Screen {
namespace {
int g_width = kReferenceWidth;
int g_height = kReferenceHeight;
Insets g_safe;

void EnrolSizeReset() {
  // The static makes repeated calls enrol the reset just once.
  [[maybe_unused]] static const bool enrolled = engine::EnrolReset([] {
    g_width = kReferenceWidth;
    g_height = kReferenceHeight;
    g_safe = {};
  });
}
}  // namespace

int width() { return g_width; }
int height() { return g_height; }

void SetSize(int w, int h) {
  EnrolSizeReset();
  if (w <= 0 || h <= 0) return;  // a minimised window reports 0; keep the last size
  g_width = w;
  g_height = h;
}

Insets safeInsets() { return g_safe; }

void SetSafeInsets(const Insets& pixels) {
  EnrolSizeReset();
  // NaN fails v > 0 as well, so it becomes 0.
  const auto atLeastZero = [](float v) { return v > 0 ? v : 0; };
  g_safe = {atLeastZero(pixels.left), atLeastZero(pixels.top), atLeastZero(pixels.right), atLeastZero(pixels.bottom)};
}

// A height of 2560 gives 0.5; SetSize keeps the divisor above 0.
float referenceScale() { return static_cast<float>(kReferenceHeight) / static_cast<float>(g_height); }

}  // namespace engine::Screen
