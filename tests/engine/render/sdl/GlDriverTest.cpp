// Which GL drivers the window paints past: those that rasterise on the CPU.
#include "engine/render/sdl/GlDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

using namespace engine;

namespace {

// The renderer string alone decides. A software driver may be named deep inside it, as zink does
// with llvmpipe in parentheses, while "LLVM" by itself proves nothing because the Radeon string
// contains it too.
TEST(GlDriverTest, OnlyDriversThatRasteriseOnTheCpuArePaintedPast) {
  struct Case {
    std::string_view glRenderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 Software Rasterizer", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, but a GPU
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"D3D12 (NVIDIA GeForce RTX 3070)", false},
      {"", false},  // not GL at all
  };
  for (const Case& c : cases) EXPECT_EQ(RasterisesOnTheCpu(c.glRenderer), c.cpu) << c.glRenderer;
}

TEST(GlDriverTest, ARendererThatIsNotGlHasNoGlDriver) {
  // The software renderer draws into this surface, so the surface is made first and freed last;
  // the other order would leave the renderer without its target.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(software, nullptr) << SDL_GetError();
  EXPECT_EQ(GlRendererName(software), "");
  EXPECT_EQ(GlRendererName(nullptr), "");
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
}

}  // namespace
