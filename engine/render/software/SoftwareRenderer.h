#pragma once
// The Renderer in software: quads and fans painted by our own rasterizer into 32-bit
// ARGB pixels that the owner provides (an offscreen image, a window's surface).
// Nothing is uploaded or allocated per frame; textures are read where they are.
//
// Upright quads (a sprite or a UI piece that is not turned) are painted as
// rectangles: copied texel for texel when their size matches, filtered linearly when
// scaled. Anything else is painted as triangles.
#include <span>

#include "engine/render/ClipStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/software/Raster.h"

namespace engine {

class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer() = default;
  explicit SoftwareRenderer(PixelTarget target) : target_(target) {}

  // Where the next frames go; the owner keeps the pixels alive.
  void SetTarget(PixelTarget target) { target_ = target; }
  const PixelTarget& target() const { return target_; }

  void BeginFrame(const Color& clear) override;
  void DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) override;
  void DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) override;
  void PushClip(const RectInt& pixels) override;
  void PopClip() override;
  void EndFrame() override {}
  int outputWidth() const override { return target_.width; }
  int outputHeight() const override { return target_.height; }
  bool ReadPixels(Image& out) override;

 private:
  RectInt Clip() const;

  PixelTarget target_;
  ClipStack clips_;
};

}  // namespace engine
