#include "engine/render/software/Raster.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Texels worked out ahead of a blend: one run of a row at a time.
constexpr int kRun = 64;

// floor(x / 255) for 0 <= x <= 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Blends a texel (RGBA) tinted by `tint` over the ARGB pixel `dst`.
inline void Blend(uint32_t& dst, uint32_t texel, Tint tint) {
  uint32_t a = Div255((texel & 0xFF) * tint.a);
  if (a == 0) return;  // adds nothing and keeps every channel
  uint32_t r = Div255((texel >> 24) * tint.r), g = Div255(((texel >> 16) & 0xFF) * tint.g),
           b = Div255(((texel >> 8) & 0xFF) * tint.b);
  if (a == 255) {
    dst = 0xFF000000u | r << 16 | g << 8 | b;
    return;
  }
  const uint32_t keep = 255 - a, d = dst;
  r = Div255(r * a) + Div255(keep * ((d >> 16) & 0xFF));
  g = Div255(g * a) + Div255(keep * ((d >> 8) & 0xFF));
  b = Div255(b * a) + Div255(keep * (d & 0xFF));
  const uint32_t da = a + Div255(keep * (d >> 24));
  dst = da << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// Blend for `n` pixels of texels that `next()` hands out in turn: the same arithmetic,
// two pixels at a time in 16-bit lanes where the processor has SSE2. Working out a
// texel and blending the one before overlap: one pass, no buffer.
template <class Next>
void BlendEach(uint32_t* dst, int n, Tint tint, Next&& next) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1), opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  for (; i + 2 <= n; i += 2) {
    const uint32_t t0 = next(), t1 = next();
    if (((t0 | t1) & 0xFF) == 0) continue;  // both clear: the pixels stay
    // Texels are RGBA (bytes A, B, G, R), pixels ARGB (bytes B, G, R, A): one lane over.
    const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t0)), _mm_cvtsi32_si128(static_cast<int>(t1)));
    __m128i src = _mm_unpacklo_epi8(two, zero);
    src = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(0, 3, 2, 1)), _MM_SHUFFLE(0, 3, 2, 1));
    src = Div255x8(_mm_mullo_epi16(src, tints));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    src = Div255x8(_mm_mullo_epi16(src, _mm_or_si128(_mm_and_si128(a, rgb), opaque)));
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
    const __m128i out = _mm_add_epi16(src, Div255x8(_mm_mullo_epi16(_mm_sub_epi16(k255, a), d)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out, out));
  }
#endif
  for (; i < n; ++i) Blend(dst[i], next(), tint);
}

void BlendRun(uint32_t* dst, const uint32_t* texels, int n, Tint tint) {
  BlendEach(dst, n, tint, [&texels] { return *texels++; });
}

// Flat colour: white texels, tinted.
void FillRun(uint32_t* dst, int n, Tint tint) {
  static const std::array<uint32_t, kRun> kWhiteRun = [] {
    std::array<uint32_t, kRun> white;
    white.fill(kWhite);
    return white;
  }();
  for (int done = 0; done < n; done += kRun) BlendRun(dst + done, kWhiteRun.data(), std::min(kRun, n - done), tint);
}

// A scaled rectangle's column: the two texels a pixel mixes and the weight (of 256) of
// the right one.
struct Column {
  int x0, x1;
  uint32_t weight;
};

// Mixes, for a run of pixels in one row, the four texels nearest each (of the rows
// `upper` and `lower`, `wy` of 256 towards the lower): every channel is
// ((u * (256 - wy) + l * wy + 0x8000) >> 16) of its two columns' mixes u and l. Where
// the processor has SSE2, two pixels at a time in 16-bit lanes, the products in 32.
void MixRow(const uint32_t* upper, const uint32_t* lower, const Column* columns, int count, uint32_t wy,
            uint32_t* out) {
  int k = 0;
#if defined(__SSE2__)
  const auto two = [](uint32_t a, uint32_t b) {
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
        _mm_setzero_si128());
  };
  const __m128i below = _mm_set1_epi16(static_cast<short>(wy)), above = _mm_set1_epi16(static_cast<short>(256 - wy));
  const __m128i round = _mm_set1_epi32(0x8000), whole = _mm_set1_epi16(256);
  for (; k + 2 <= count; k += 2) {
    const Column& c0 = columns[k];
    const Column& c1 = columns[k + 1];
    const short w0 = static_cast<short>(c0.weight), w1 = static_cast<short>(c1.weight);
    const __m128i right = _mm_set_epi16(w1, w1, w1, w1, w0, w0, w0, w0), left = _mm_sub_epi16(whole, right);
    // At most 255 * 256 a lane: no carry out of 16 bits.
    const __m128i u = _mm_add_epi16(_mm_mullo_epi16(two(upper[c0.x0], upper[c1.x0]), left),
                                    _mm_mullo_epi16(two(upper[c0.x1], upper[c1.x1]), right));
    const __m128i l = _mm_add_epi16(_mm_mullo_epi16(two(lower[c0.x0], lower[c1.x0]), left),
                                    _mm_mullo_epi16(two(lower[c0.x1], lower[c1.x1]), right));
    const __m128i uLow = _mm_mullo_epi16(u, above), uHigh = _mm_mulhi_epu16(u, above);
    const __m128i lLow = _mm_mullo_epi16(l, below), lHigh = _mm_mulhi_epu16(l, below);
    const __m128i first = _mm_add_epi32(_mm_unpacklo_epi16(uLow, uHigh), _mm_unpacklo_epi16(lLow, lHigh));
    const __m128i second = _mm_add_epi32(_mm_unpackhi_epi16(uLow, uHigh), _mm_unpackhi_epi16(lLow, lHigh));
    const __m128i mixed = _mm_packs_epi32(_mm_srli_epi32(_mm_add_epi32(first, round), 16),
                                          _mm_srli_epi32(_mm_add_epi32(second, round), 16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(mixed, mixed));
  }
#endif
  const auto channel = [](uint32_t p, int shift) { return (p >> shift) & 0xFF; };
  for (; k < count; ++k) {
    const Column& c = columns[k];
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t u = channel(upper[c.x0], shift) * (256 - c.weight) + channel(upper[c.x1], shift) * c.weight;
      const uint32_t l = channel(lower[c.x0], shift) * (256 - c.weight) + channel(lower[c.x1], shift) * c.weight;
      mixed |= ((u * (256 - wy) + l * wy + 0x8000) >> 16) << shift;
    }
    out[k] = mixed;
  }
}

inline uint32_t Texel(const TexelSource& t, int s, int u) {
  return t.pixels[static_cast<size_t>(u) * static_cast<size_t>(t.width) + static_cast<size_t>(s)];
}

RectInt Intersect(const RectInt& a, const RectInt& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Floor and ceiling of n / d for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// Points are in half pixels (pixel centres are odd), as SDL keeps them.
struct Point {
  int64_t x, y;
};

int64_t Cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Whether the edge a -> b is a top or a left edge, which own the pixels centred on them.
bool TopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One edge function along a row: inside while value + step * x >= 0.
struct Edge {
  int64_t row, stepX, stepY;
  int64_t bias;
};

// x from 0 on at which `e` holds, as [first, last] (first > last: none).
void Narrow(const Edge& e, int64_t& first, int64_t& last) {
  const int64_t v = e.row + e.bias;
  if (e.stepX == 0) {
    if (v < 0) last = -1;
  } else if (e.stepX > 0) {
    first = std::max(first, CeilDiv(-v, e.stepX));
  } else {
    last = std::min(last, FloorDiv(v, -e.stepX));
  }
}

// floor(n / d) as it steps by dn each pixel, with d > 0 and n >= 0 throughout.
struct Stepper {
  int64_t q, r, dq, dr, d;
  Stepper(int64_t n, int64_t dn, int64_t denominator)
      : q(n / denominator), r(n % denominator), dq(FloorDiv(dn, denominator)), dr(dn - dq * denominator),
        d(denominator) {}
  int value() const { return static_cast<int>(q); }
  void Step() {
    // Without a branch: whether the remainder carries is no pattern a predictor learns.
    q += dq;
    r += dr;
    const bool carry = r >= d;
    q += carry;
    r -= carry ? d : 0;
  }
};

}  // namespace

void Clear(const PixelTarget& target, uint32_t argb) {
  for (int y = 0; y < target.height; ++y) {
    uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    std::fill(row, row + target.width, argb);
  }
}

void Triangle(const PixelTarget& target, const RectInt& clip, const TexelSource& texels, Corner a, Corner b,
              Corner c, Tint tint) {
  const Point p0{int64_t{a.x} * 2, int64_t{a.y} * 2}, p1{int64_t{b.x} * 2, int64_t{b.y} * 2},
      p2{int64_t{c.x} * 2, int64_t{c.y} * 2};
  int64_t area = Cross(p0, p1, p2);
  if (area == 0) return;
  const bool clockwise = area > 0;
  area = std::abs(area);

  const int minX = std::min({a.x, b.x, c.x}), minY = std::min({a.y, b.y, c.y});
  const RectInt box = Intersect(
      Intersect({minX, minY, std::max({a.x, b.x, c.x}) - minX, std::max({a.y, b.y, c.y}) - minY},
                {0, 0, target.width, target.height}),
      clip);
  if (box.width <= 0 || box.height <= 0) return;

  // The last texel column and row are the texture's edge, not past it.
  if (texels.pixels) {
    const int maxS = std::max({a.s, b.s, c.s}), minS = std::min({a.s, b.s, c.s});
    const int maxT = std::max({a.t, b.t, c.t}), minT = std::min({a.t, b.t, c.t});
    for (Corner* k : {&a, &b, &c}) {
      if (maxS > minS && k->s == maxS) --k->s;
      if (maxT > minT && k->t == maxT) --k->t;
    }
  }

  // Edge functions at the first pixel centre of the box, and their steps.
  const Point start{int64_t{box.x} * 2 + 1, int64_t{box.y} * 2 + 1};
  const int64_t sign = clockwise ? 1 : -1;
  Edge e[3] = {
      {Cross(p1, p2, start) * sign, (p1.y - p2.y) * 2 * sign, (p2.x - p1.x) * 2 * sign, TopLeft(p1, p2, clockwise) ? 0 : -1},
      {Cross(p2, p0, start) * sign, (p2.y - p0.y) * 2 * sign, (p0.x - p2.x) * 2 * sign, TopLeft(p2, p0, clockwise) ? 0 : -1},
      {Cross(p0, p1, start) * sign, (p0.y - p1.y) * 2 * sign, (p1.x - p0.x) * 2 * sign, TopLeft(p0, p1, clockwise) ? 0 : -1},
  };
  // A texel coordinate is the barycentric mix of the corners' texels, floored: the
  // numerator e0 * s0 + e1 * s1 + e2 * s2 is linear in x, so it steps exactly.
  const int64_t s20 = a.s - c.s, s21 = b.s - c.s, t20 = a.t - c.t, t21 = b.t - c.t;
  uint32_t* row = target.pixels + static_cast<ptrdiff_t>(box.y) * target.pitch + box.x;
  for (int y = 0; y < box.height; ++y, row += target.pitch) {
    int64_t first = 0, last = box.width - 1;
    for (const Edge& edge : e) Narrow(edge, first, last);
    if (first <= last) {
      const int64_t e0 = e[0].row + e[0].stepX * first, e1 = e[1].row + e[1].stepX * first;
      const int n = static_cast<int>(last - first + 1);
      uint32_t* to = row + first;
      if (texels.pixels) {
        Stepper s(e0 * s20 + e1 * s21 + int64_t{c.s} * area, e[0].stepX * s20 + e[1].stepX * s21, area);
        Stepper t(e0 * t20 + e1 * t21 + int64_t{c.t} * area, e[0].stepX * t20 + e[1].stepX * t21, area);
        BlendEach(to, n, tint, [&] {
          const uint32_t texel = Texel(texels, s.value(), t.value());
          s.Step();
          t.Step();
          return texel;
        });
      } else {
        FillRun(to, n, tint);
      }
    }
    for (Edge& edge : e) edge.row += edge.stepY;
  }
}

void Rectangle(const PixelTarget& target, const RectInt& clip, const TexelSource& texels, RectInt src, RectInt dst,
               Tint tint) {
  if (dst.width <= 0 || dst.height <= 0) return;
  const RectInt box = Intersect(Intersect(dst, {0, 0, target.width, target.height}), clip);
  if (box.width <= 0 || box.height <= 0) return;
  uint32_t* row = target.pixels + static_cast<ptrdiff_t>(box.y) * target.pitch + box.x;
  if (!texels.pixels) {
    for (int y = 0; y < box.height; ++y, row += target.pitch) FillRun(row, box.width, tint);
    return;
  }
  // A negative source size mirrors: the texels run from the far edge back.
  const bool flipX = src.width < 0, flipY = src.height < 0;
  const int sw = std::abs(src.width), sh = std::abs(src.height);
  const int sx0 = flipX ? src.x - sw : src.x, sy0 = flipY ? src.y - sh : src.y;
  if (sw == 0 || sh == 0) return;
  const int left = box.x - dst.x, top = box.y - dst.y;
  if (sw == dst.width && sh == dst.height) {
    for (int y = 0; y < box.height; ++y, row += target.pitch) {
      const uint32_t* line = texels.pixels + static_cast<size_t>(sy0 + (flipY ? sh - 1 - (top + y) : top + y)) *
                                                 static_cast<size_t>(texels.width);
      if (flipX) {
        const uint32_t* from = line + sx0 + sw - 1 - left;
        BlendEach(row, box.width, tint, [&from] { return *from--; });
      } else {
        BlendRun(row, line + sx0 + left, box.width, tint);
      }
    }
    return;
  }
  // Scaled: each pixel centre maps back into the source and mixes its four nearest
  // texels (16.16 fixed point, edges clamped). Columns are worked out once for all
  // rows, a run of them at a time.
  const auto position = [](int pixel, int size, int to) {
    const int64_t step = (int64_t{size} << 16) / to;
    return std::clamp<int64_t>((2 * int64_t{pixel} + 1) * step / 2 - 0x8000, 0, (int64_t{size} - 1) << 16);
  };
  Column columns[kRun];
  uint32_t mixed[kRun];
  for (int done = 0; done < box.width; done += kRun) {
    const int count = std::min(kRun, box.width - done);
    for (int k = 0; k < count; ++k) {
      const int64_t fx = position(left + done + k, sw, dst.width);
      int x0 = static_cast<int>(fx >> 16), x1 = std::min(x0 + 1, sw - 1);
      if (flipX) {
        x0 = sw - 1 - x0;
        x1 = sw - 1 - x1;
      }
      columns[k] = {sx0 + x0, sx0 + x1, static_cast<uint32_t>(fx >> 8) & 0xFF};
    }
    uint32_t* at = row + done;
    for (int y = 0; y < box.height; ++y, at += target.pitch) {
      const int64_t fy = position(top + y, sh, dst.height);
      int y0 = static_cast<int>(fy >> 16), y1 = std::min(y0 + 1, sh - 1);
      if (flipY) {
        y0 = sh - 1 - y0;
        y1 = sh - 1 - y1;
      }
      const uint32_t wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
      const uint32_t* upper = texels.pixels + static_cast<size_t>(sy0 + y0) * static_cast<size_t>(texels.width);
      const uint32_t* lower = texels.pixels + static_cast<size_t>(sy0 + y1) * static_cast<size_t>(texels.width);
      MixRow(upper, lower, columns, count, wy, mixed);
      BlendRun(at, mixed, count, tint);
    }
  }
}

}  // namespace engine::raster
