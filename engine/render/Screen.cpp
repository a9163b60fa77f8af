#include "engine/render/Screen.h"

namespace engine::Screen {
namespace {
int g_width = kReferenceWidth;
int g_height = kReferenceHeight;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }

void SetSize(int w, int h) {
  if (w <= 0 || h <= 0) return;  // a minimised window reports 0; keep the last size
  g_width = w;
  g_height = h;
}

float referenceScale() { return static_cast<float>(kReferenceHeight) / static_cast<float>(g_height); }

}  // namespace engine::Screen
