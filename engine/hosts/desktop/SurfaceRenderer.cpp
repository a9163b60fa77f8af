/*
 * Points the software renderer's target at the window's own pixels, checks that target before each
 * frame and shows the result after it.
 */
#include "engine/hosts/desktop/SurfaceRenderer.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

SurfaceRenderer::SurfaceRenderer(SDL_Window* window) : window_(window) { TakeSurface(); }

bool SurfaceRenderer::Fits(SDL_Window* window) {
  const uint32_t format = SDL_GetWindowPixelFormat(window);
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void SurfaceRenderer::TakeSurface() {
  surface_ = SDL_GetWindowSurface(window_);
  // Painting writes 32-bit pixels with no locking, so any other surface is refused and the target
  // left empty.
  if (!surface_ || surface_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface_)) {
    if (surface_) log::Error("the window's surface cannot be painted directly");
    else log::Error("the window has no surface: {}", SDL_GetError());
    surface_ = nullptr;
    SetTarget({});
    return;
  }
  // SDL gives the pitch in bytes, the target takes pixels: 2560 becomes 640.
  SetTarget({static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4});
}

void SurfaceRenderer::BeginFrame(const Color& clear) {
  SDL_Surface* now = SDL_GetWindowSurface(window_);
  // While the window has no surface both pointers are null, so the error is not logged again each
  // frame.
  if (now != surface_ || (now && (now->w != target().width || now->h != target().height))) TakeSurface();
  SoftwareRenderer::BeginFrame(clear);
}

void SurfaceRenderer::EndFrame() {
  if (surface_) SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
