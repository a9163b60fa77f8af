#include "engine/render/headless/HeadlessRenderer.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
  }
  sdl_ = std::make_unique<SdlRenderer>(renderer_);
  sdl_->SetPresents(false);
}

HeadlessRenderer::~HeadlessRenderer() {
  sdl_.reset();  // its textures belong to renderer_
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
