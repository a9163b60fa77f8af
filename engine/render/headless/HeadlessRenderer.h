#pragma once
// An offscreen software surface with an SDL software renderer: real pixels with no
// display and without initialising SDL video, so screenshots work in CI.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class HeadlessRenderer : public Renderer {
 public:
  // Throws std::runtime_error when the surface cannot be made (out of memory).
  HeadlessRenderer(int width = 720, int height = 1280);
  ~HeadlessRenderer() override;

  void BeginFrame(const Color& clear) override { sdl_->BeginFrame(clear); }
  void DrawQuad(const Texture* t, const Rect& uv, const QuadCorners& c, const Color& color) override {
    sdl_->DrawQuad(t, uv, c, color);
  }
  void DrawFan(const Texture* t, std::span<const GeometryVertex> fan, const Color& color) override {
    sdl_->DrawFan(t, fan, color);
  }
  void PushClip(const RectInt& r) override { sdl_->PushClip(r); }
  void PopClip() override { sdl_->PopClip(); }
  void EndFrame() override { sdl_->EndFrame(); }
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool ReadPixels(Image& out) override { return sdl_->ReadPixels(out); }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> sdl_;
};

}  // namespace engine
