#include "engine/render/sdl/GlDriver.h"

#include <SDL.h>

#include <array>

namespace engine {

std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string_view(info.name).substr(0, 6) != "opengl" || !SDL_GL_GetCurrentContext()) return {};
  // Through SDL, so nothing here links GL itself.
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool RasterisesOnTheCpu(std::string_view glRenderer) {
  // "zink (llvmpipe ...)" is GL on a CPU Vulkan driver: llvmpipe all the same.
  constexpr std::array<std::string_view, 3> kCpuDrivers = {"llvmpipe", "softpipe", "Software Rasterizer"};
  for (const std::string_view cpu : kCpuDrivers)
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine
