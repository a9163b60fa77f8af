#pragma once
// Draws nothing: bots, benchmarks and headless runs that need no pixels.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  NullRenderer(int width = 720, int height = 1280) : width_(width), height_(height) {}
  void BeginFrame(const Color&) override {}
  void DrawQuad(const Texture*, const Rect&, const QuadCorners&, const Color&) override { ++quads_; }
  void DrawQuads(std::span<const Quad> quads) override { quads_ += quads.size(); }
  void DrawFan(const Texture*, std::span<const GeometryVertex>, const Color&) override { ++quads_; }
  void PushClip(const RectInt&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool ReadPixels(Image&) override { return false; }
  // Quads (and fans) received since construction.
  uint64_t quadCount() const { return quads_; }

 private:
  int width_, height_;
  uint64_t quads_ = 0;
};

}  // namespace engine
