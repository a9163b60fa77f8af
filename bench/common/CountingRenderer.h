#pragma once
// Counts the quads of the last frame and draws nothing, so a UI benchmark measures the
// UI's own cost and not a backend's. Its output is the engine's screen size.
#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace bench {

class CountingRenderer : public engine::Renderer {
 public:
  std::size_t quads = 0;
  void BeginFrame(const engine::Color&) override { quads = 0; }
  void DrawQuad(const engine::Texture*, const engine::Rect&, const engine::QuadCorners&,
                const engine::Color&) override {
    ++quads;
  }
  void DrawFan(const engine::Texture*, std::span<const engine::GeometryVertex>, const engine::Color&) override {
    ++quads;
  }
  void PushClip(const engine::RectInt&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  int outputWidth() const override { return engine::Screen::width(); }
  int outputHeight() const override { return engine::Screen::height(); }
  bool ReadPixels(engine::Image&) override { return false; }
};

}  // namespace bench
