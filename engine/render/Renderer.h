#pragma once
// The drawing backend. The render stage and the UI replay their draw lists through it
// once a frame. Backends: sdl (a window), headless (an offscreen software surface),
// null (draws nothing, for bots and benchmarks).
//
// Screen coordinates are pixels of the output, origin at the top-left, y down.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Texture;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

// RGBA pixels, 0xRRGGBBAA each, rows top to bottom (the layout of Texture).
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Destination corners in pixels: top-left, top-right, bottom-right, bottom-left of the
// source rectangle, so any rotation or mirror is a different set of corners.
using QuadCorners = std::array<Vec2, 4>;

// One textured quad as DrawQuad takes it.
struct Quad {
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  QuadCorners corners{};
  Color color;
};

// A corner of drawn geometry: pixels, and the normalised texture point it shows.
struct GeometryVertex {
  Vec2 position;
  Vec2 uv;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame(const Color& clear) = 0;
  // `texture` null draws flat colour. `uv` is the normalised source rectangle, origin at
  // the texture's top-left. `color` multiplies the texture (straight alpha blending).
  virtual void DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) = 0;
  // Several quads in order, as if drawn one by one: one call for a run of them, which
  // a GPU backend can turn into few submissions.
  virtual void DrawQuads(std::span<const Quad> quads) {
    for (const Quad& q : quads) DrawQuad(q.texture, q.uv, q.corners, q.color);
  }
  // Triangles fanned around fan[0]: (0, i, i + 1) for each i, in one submission, so
  // the shared edges meet exactly (a radial fill).
  virtual void DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) = 0;
  // Draws are clipped to the intersection of every pushed rectangle.
  virtual void PushClip(const RectInt& pixels) = 0;
  virtual void PopClip() = 0;
  // Finishes the frame and shows it.
  virtual void EndFrame() = 0;

  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // The pixels drawn since BeginFrame; call before EndFrame. False when this backend
  // keeps no pixels (null) or reading failed.
  virtual bool ReadPixels(Image& out) = 0;
};

}  // namespace engine
