/*
 * Turns quads, fans and clips into calls of the pixel rasterizer, painting each shape at once, so
 * nothing is queued between calls. A draw resolves its texture to raw texels and its colour to a
 * byte tint, snaps float positions to whole pixels, and hands both over with the current clip.
 * Upright quads go out as one rectangle, others as two triangles. The target must be set before
 * drawing, and BeginFrame drops clips left over from the frame before.
 */
#include "engine/render/software/SoftwareRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Rounds to nearest after clamping: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

Tint TintOf(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Null pixels stand both for no texture and for an empty one, so callers that must not paint an
// empty texture as flat colour also check the pointer.
TexelSource TexelsOf(const Texture* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
  return {texture->pixels().data(), texture->width(), texture->height()};
}

// Snapped as the frames drawn before were: positions and texels truncated, texels
// kept inside the texture.
raster::Corner Snap(Vec2 position, Vec2 uv, const TexelSource& texels) {
  raster::Corner c{static_cast<int>(position.x), static_cast<int>(position.y), 0, 0};
  if (texels.pixels) {
    // The upper bound is the width itself: u = 1 on a 64 texel texture gives 64, the far edge of
    // the last texel.
    c.s = std::clamp(static_cast<int>(uv.x * static_cast<float>(texels.width)), 0, texels.width);
    c.t = std::clamp(static_cast<int>(uv.y * static_cast<float>(texels.height)), 0, texels.height);
  }
  return c;
}

// Corners 0-1 and 3-2 level and 0-3 and 1-2 plumb: an upright (or mirrored) quad.
bool Upright(const QuadCorners& q) {
  // Compared exactly, so the slightest turn sends a quad down the triangle path.
  return q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x;
}

}  // namespace

RectInt SoftwareRenderer::Clip() const {
  const RectInt* top = clips_.top();
  return top ? *top : RectInt{0, 0, target_.width, target_.height};
}

void SoftwareRenderer::BeginFrame(const Color& clear) {
  clips_.Clear();
  const uint32_t argb = uint32_t{ToByte(clear.a)} << 24 | uint32_t{ToByte(clear.r)} << 16 |
                        uint32_t{ToByte(clear.g)} << 8 | ToByte(clear.b);
  raster::Clear(target_, argb);
}

void SoftwareRenderer::DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) {
  if (!target_.pixels) return;
  const TexelSource texels = TexelsOf(texture);
  if (texture && !texels.pixels) return;
  const Tint tint = TintOf(color);
  if (Upright(corners)) {
    // The rectangle from corner 0 to the opposite corner 2, each side truncated on its own.
    RectInt dst{static_cast<int>(corners[0].x), static_cast<int>(corners[0].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[2].y - corners[0].y)};
    // A flat piece thinner than a pixel still shows one pixel.
    if (!texels.pixels && corners[2].x != corners[0].x && dst.width == 0) dst.width = 1;
    // Only flat pieces are widened; a textured one that truncates to zero paints nothing.
    if (!texels.pixels && corners[2].y != corners[0].y && dst.height == 0) dst.height = 1;
    RectInt src;
    if (texels.pixels) {
      const float w = static_cast<float>(texels.width), h = static_cast<float>(texels.height);
      src.x = static_cast<int>(uv.x * w);
      src.y = static_cast<int>(uv.y * h);
      // Measured from the truncated start: with w = 10, uv.x = 0.26 and uv.width = 0.5, x is 2 and
      // the width is 7.6 - 2, cut to 5. A negative uv size stays negative and means a flip.
      src.width = static_cast<int>((uv.x + uv.width) * w - static_cast<float>(src.x));
      src.height = static_cast<int>((uv.y + uv.height) * h - static_cast<float>(src.y));
    }
    if (dst.width > 0 && dst.height > 0) {
      raster::Rectangle(target_, Clip(), texels, src, dst, tint);
      return;
    }
    // Mirrored on screen: a rectangle with the texels the other way round.
    if (dst.width != 0 && dst.height != 0) {
      RectInt d = dst, s = src;
      if (d.width < 0) {
        // With x = 50 and width = -20 the rectangle becomes x = 30, width = 20, and texels 0 with
        // width 16 become 16 with width -16. A source already flipped turns back the right way.
        d.x += d.width;
        d.width = -d.width;
        s.x += s.width;
        s.width = -s.width;
      }
      if (d.height < 0) {
        d.y += d.height;
        d.height = -d.height;
        s.y += s.height;
        s.height = -s.height;
      }
      raster::Rectangle(target_, Clip(), texels, s, d, tint);
    }
    return;
  }
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const raster::Corner c[4] = {Snap(corners[0], {u0, v0}, texels), Snap(corners[1], {u1, v0}, texels),
                               Snap(corners[2], {u1, v1}, texels), Snap(corners[3], {u0, v1}, texels)};
  // Both triangles use the same snapped corners 0 and 2, so their shared diagonal matches exactly
  // and translucent quads show no seam.
  raster::Triangle(target_, Clip(), texels, c[0], c[1], c[2], tint);
  raster::Triangle(target_, Clip(), texels, c[0], c[2], c[3], tint);
}

void SoftwareRenderer::DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) {
  if (!target_.pixels || fan.size() < 3) return;
  const TexelSource texels = TexelsOf(texture);
  if (texture && !texels.pixels) return;
  const Tint tint = TintOf(color);
  const raster::Corner hub = Snap(fan[0].position, fan[0].uv, texels);
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (size_t i = 1; i + 1 < fan.size(); ++i)
    raster::Triangle(target_, Clip(), texels, hub, Snap(fan[i].position, fan[i].uv, texels),
                     Snap(fan[i + 1].position, fan[i + 1].uv, texels), tint);
}

void SoftwareRenderer::PushClip(const RectInt& pixels) { clips_.Push(pixels); }

void SoftwareRenderer::PopClip() { clips_.Pop(); }

bool SoftwareRenderer::ReadPixels(Image& out) {
  if (!target_.pixels) return false;
  out.width = target_.width;
  out.height = target_.height;
  out.pixels.resize(static_cast<size_t>(target_.width) * static_cast<size_t>(target_.height));
  for (int y = 0; y < target_.height; ++y) {
    // Rows are stepped by pitch, which may exceed the width, while the output is packed without
    // gaps.
    const uint32_t* row = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch;
    uint32_t* to = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(target_.width);
    for (int x = 0; x < target_.width; ++x) to[x] = row[x] << 8 | row[x] >> 24;  // ARGB -> RGBA
  }
  return true;
}

}  // namespace engine
