#pragma once
// The pixel work of the software renderer: tinted, straight-alpha triangles and
// rectangles painted into 32-bit ARGB pixels (0xAARRGGBB), clipped to a rectangle.
//
// The rules are those of SDL's software renderer, which drew these pictures before,
// so a frame looks the same: corners snap to whole pixels (truncated), a pixel is
// covered when its centre is inside (top-left rule on shared edges), triangles sample
// the nearest texel, upright scaled rectangles filter linearly, and the blend is
//   src = texel * tint / 255;  rgb = rgb * a / 255;  dst = src + (255 - a) * dst / 255
// per channel, in exact integer arithmetic. What differs is the cost: spans are found
// per row instead of testing every pixel of a bounding box, texel coordinates step
// without a division per pixel, and nothing is allocated.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// Where pixels go: `pitch` counts pixels from one row to the next.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// RGBA pixels to read from (a Texture's: 0xRRGGBBAA); null pixels draw flat colour.
struct TexelSource {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

namespace raster {

// A corner snapped to whole pixels, with its texel (both as SDL rounds them).
struct Corner {
  int x = 0, y = 0;  // destination pixel
  int s = 0, t = 0;  // texel
};

void Clear(const PixelTarget& target, uint32_t argb);
// Paints the triangle a, b, c (any winding), sampling the nearest texel.
void Triangle(const PixelTarget& target, const RectInt& clip, const TexelSource& texels, Corner a, Corner b,
              Corner c, Tint tint);
// Paints the upright rectangle `dst` with the texels of `src` (flipped where `src`
// has a negative size), 1:1 or filtered linearly; flat `tint` without texels.
void Rectangle(const PixelTarget& target, const RectInt& clip, const TexelSource& texels, RectInt src, RectInt dst,
               Tint tint);

}  // namespace raster
}  // namespace engine
