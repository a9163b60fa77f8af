// Feeds each input as a font file to the installed rasteriser (SDL_ttf on the desktop):
// a face opens and measures and draws a line, or the font fails with a reason.
#include <string>
#include <vector>

#include "engine/ui/FontRasterizer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  std::string error;
  auto face = engine::InstalledFontRasterizer()->OpenFace({data, size}, 24, error);
  if (!face) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::string line = "Cannon Climb 1.23K \xe9\x87\x91\xe5\xb8\x81";  // with two CJK characters
  face->MeasureWidth(0, line);
  face->LineSkip();
  std::vector<uint8_t> coverage;
  int width = 0, height = 0;
  if (face->RenderLine(0, line, coverage, width, height) &&
      coverage.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    __builtin_trap();
  return 0;
}
