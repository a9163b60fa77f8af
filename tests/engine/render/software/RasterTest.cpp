// The software rasterizer's rules: the blend's exact arithmetic (the same on the
// two-pixel path and the single-pixel one), triangles that share an edge covering its
// pixels once, texels copied one for one when a rectangle is not scaled and mixed
// channel by channel when it is.
#include "engine/render/software/Raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

struct Canvas {
  Canvas(int w, int h, uint32_t argb) : pixels(static_cast<size_t>(w) * static_cast<size_t>(h), argb), target{nullptr, w, h, w} {
    target.pixels = pixels.data();
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(x)]; }
  RectInt all() const { return {0, 0, target.width, target.height}; }
  std::vector<uint32_t> pixels;
  PixelTarget target;
};

// src = texel * tint / 255; rgb = rgb * a / 255; dst = src + (255 - a) * dst / 255.
uint32_t Expected(uint32_t texel, Tint tint, uint32_t dst) {
  const uint32_t a = (texel & 0xFF) * tint.a / 255;
  const uint32_t keep = 255 - a;
  const auto mix = [&](uint32_t tc, uint32_t t, uint32_t dc) { return (tc * t / 255) * a / 255 + keep * dc / 255; };
  const uint32_t r = mix(texel >> 24, tint.r, (dst >> 16) & 0xFF), g = mix((texel >> 16) & 0xFF, tint.g, (dst >> 8) & 0xFF),
                 b = mix((texel >> 8) & 0xFF, tint.b, dst & 0xFF);
  return (a + keep * (dst >> 24) / 255) << 24 | r << 16 | g << 8 | b;
}

TEST(RasterTest, BlendIsExactOnEveryPath) {
  // Three texels in a row: the first two go through the two-pixel path, the third alone.
  const uint32_t background = 0x80336699u;  // ARGB
  for (uint32_t texelAlpha : {0u, 1u, 77u, 128u, 254u, 255u}) {
    for (const Tint tint : {Tint{255, 255, 255, 255}, Tint{10, 200, 99, 230}, Tint{255, 0, 128, 1}, Tint{3, 4, 5, 0}}) {
      const uint32_t texel = 0xE0704000u | texelAlpha;
      const std::vector<uint32_t> row(3, texel);
      Canvas canvas(3, 1, background);
      raster::Rectangle(canvas.target, canvas.all(), {row.data(), 3, 1}, {0, 0, 3, 1}, {0, 0, 3, 1}, tint);
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(canvas.At(x, 0), Expected(texel, tint, background))
            << "texel alpha " << texelAlpha << ", tint alpha " << int(tint.a) << ", pixel " << x;
    }
  }
}

TEST(RasterTest, TrianglesSharingAnEdgeCoverItOnce) {
  // A half-transparent quad drawn as two triangles over black: a pixel covered twice
  // would come out brighter than the rest.
  using Quad = std::array<raster::Corner, 4>;
  for (const Quad& quad : {Quad{{{2, 1}, {13, 3}, {11, 14}, {1, 12}}},    // turned
                           Quad{{{3, 3}, {12, 3}, {12, 12}, {3, 12}}}}) {  // upright
    Canvas canvas(16, 16, 0xFF000000u);
    const Tint half{255, 255, 255, 128};
    raster::Triangle(canvas.target, canvas.all(), {}, quad[0], quad[1], quad[2], half);
    raster::Triangle(canvas.target, canvas.all(), {}, quad[0], quad[2], quad[3], half);
    const uint32_t once = Expected(0xFFFFFFFFu, half, 0xFF000000u);
    int covered = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint32_t p = canvas.At(x, y);
        if (p == 0xFF000000u) continue;
        EXPECT_EQ(p, once) << x << "," << y;
        ++covered;
      }
    EXPECT_GT(covered, 60);
  }
}

TEST(RasterTest, UnscaledRectangleCopiesTexelsOneForOneAndMirrors) {
  const std::vector<uint32_t> texels = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu,   // red green blue
                                        0xFFFFFFFFu, 0x000000FFu, 0x808080FFu};  // white black grey
  const TexelSource source{texels.data(), 3, 2};
  Canvas canvas(5, 4, 0xFF000000u);
  raster::Rectangle(canvas.target, canvas.all(), source, {0, 0, 3, 2}, {1, 1, 3, 2}, {});
  EXPECT_EQ(canvas.At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(canvas.At(3, 1), 0xFF0000FFu);
  EXPECT_EQ(canvas.At(2, 2), 0xFF000000u);
  EXPECT_EQ(canvas.At(3, 2), 0xFF808080u);
  EXPECT_EQ(canvas.At(0, 0), 0xFF000000u);  // outside stays
  // The source width negative: the same row from its far end.
  raster::Rectangle(canvas.target, canvas.all(), source, {3, 0, -3, 1}, {0, 3, 3, 1}, {});
  EXPECT_EQ(canvas.At(0, 3), 0xFF0000FFu);
  EXPECT_EQ(canvas.At(2, 3), 0xFFFF0000u);
  // A clip keeps the rest untouched.
  raster::Rectangle(canvas.target, {4, 0, 1, 4}, source, {0, 0, 3, 2}, {3, 0, 3, 2}, {});
  EXPECT_EQ(canvas.At(3, 0), 0xFF000000u);
  EXPECT_EQ(canvas.At(4, 0), 0xFF00FF00u);
}

TEST(RasterTest, ScaledRectangleMixesNeighbouringTexelsChannelByChannel) {
  // Two texels stretched to four pixels, across and down: the outer pixels take one
  // texel each, the inner ones 3/4 of the nearer and 1/4 of the other, every channel
  // (alpha too) rounded on its own. RGBA in, worked out by hand.
  const std::vector<uint32_t> texels = {0x00FF40FFu, 0xFF008001u};
  const uint32_t mixed[4] = {texels[0], 0x40BF50C0u, 0xBF407041u, texels[1]};
  const uint32_t black = 0xFF000000u;
  for (const bool across : {true, false}) {
    const TexelSource source{texels.data(), across ? 2 : 1, across ? 1 : 2};
    Canvas canvas(across ? 4 : 1, across ? 1 : 4, black);
    raster::Rectangle(canvas.target, canvas.all(), source, {0, 0, source.width, source.height}, canvas.all(), {});
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(across ? canvas.At(i, 0) : canvas.At(0, i), Expected(mixed[i], {}, black))
          << (across ? "across" : "down") << ", pixel " << i;
  }
}

}  // namespace
