#pragma once
// The OpenGL driver behind an SDL renderer. Some drivers rasterise on the CPU (Mesa's
// llvmpipe and softpipe, its older swrast): there our own software renderer paints the
// same frame for far less work, and without the seconds of shader compiling such a
// driver spends on its first draws.
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

// GL_RENDERER of the renderer's context; empty when the renderer does not draw with GL.
std::string GlRendererName(SDL_Renderer* renderer);

// Whether a GL_RENDERER names a driver that rasterises on the CPU.
bool RasterisesOnTheCpu(std::string_view glRenderer);

}  // namespace engine
