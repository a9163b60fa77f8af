// Feeds each input two ways. As a font file to the desktop's rasteriser (SDL_ttf over
// FreeType): a face opens and measures and draws a line, or the font fails with a
// reason. And as a line of text (any bytes, at a size the first byte picks) to the
// browser's rasteriser (stb_truetype, compiled here with the fuzzer's instrumentation, so
// coverage guides the inputs inside it) with each font the game ships, which is what
// the browser draws: its own fonts only, never a damaged one (stb_truetype trusts every
// offset in a font file, so a damaged font would read outside it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/platform/RegularFile.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/stb/StbFontRasterizer.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Draw(engine::FontFace& face, std::string_view line) {
  face.MeasureWidth(0, line);
  face.LineSkip();
  std::vector<uint8_t> coverage;
  int width = 0, height = 0;
  if (face.RenderLine(0, line, coverage, width, height) &&
      coverage.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    __builtin_trap();
}

// The shipped fonts' bytes, read once; faces point into them.
const std::vector<std::vector<uint8_t>>& ShippedFonts() {
  static const std::vector<std::vector<uint8_t>> fonts = [] {
    std::vector<std::vector<uint8_t>> read;
    for (const char* name : {"Font/DejaVuSans.ttf", "Font/NotoSansSC.otf"}) {
      std::string error;
      if (!engine::ReadRegularFile(engine::Assets::Root() / name, read.emplace_back(), error)) __builtin_trap();
    }
    return read;
  }();
  return fonts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  static const std::unique_ptr<engine::FontRasterizer> stb = engine::MakeStbFontRasterizer();

  std::string error;
  if (auto face = engine::InstalledFontRasterizer()->OpenFace({data, size}, 24, error)) {
    Draw(*face, "Cannon Climb 1.23K \xe9\x87\x91\xe5\xb8\x81");  // with two CJK characters
  } else if (error.empty()) {
    __builtin_trap();
  }

  if (size == 0) return 0;
  const int pixelSize = 1 + data[0] % 48;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, std::min<size_t>(size - 1, 64));
  for (const auto& font : ShippedFonts()) {
    auto face = stb->OpenFace(font, pixelSize, error);
    if (!face) __builtin_trap();
    Draw(*face, line);
  }
  return 0;
}
