/*
 * Moves images between files and unpadded rows of 0xRRGGBBAA values, with an SDL surface as the
 * go-between in both directions. Failures come back as false plus a message, and each surface is
 * freed before its function returns.
 */
#include "engine/render/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool LoadImageFile(const std::string& path, Image& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = std::string("cannot read the image: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Row by row, because a surface's pitch may be more than width * 4 bytes while `out` has no
  // padding between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool SavePng(const Image& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = path + ": nothing to save (empty image)";
    return false;
  }
  // The surface borrows the image's memory instead of copying it, so `image.pixels` must hold
  // width * height values and stay put until the surface is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height,
                                                      32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!s) {
    error = path + ": " + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = path + ": cannot write the PNG: " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
