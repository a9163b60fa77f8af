#pragma once
// Our software renderer painting straight into a window's surface: what a window draws
// with when SDL offers only its software renderer (no GPU, or SDL_RENDER_DRIVER=
// software). SDL's own fills turned quads texel by texel through a general path and
// allocates every frame; ours paints the same pixels by spans, with no allocation.
#include "engine/render/software/SoftwareRenderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class SurfaceRenderer final : public SoftwareRenderer {
 public:
  explicit SurfaceRenderer(SDL_Window* window);  // not owned; must outlive this
  // Whether the window's pixels are 32-bit xRGB, the layout we paint.
  static bool Fits(SDL_Window* window);

  // Takes the window's surface again each frame: a resize replaces it.
  void BeginFrame(const Color& clear) override;
  void EndFrame() override;

 private:
  void TakeSurface();

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
