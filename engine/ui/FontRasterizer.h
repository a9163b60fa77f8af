#pragma once
// Turning a font file into pixels belongs to a backend (SDL_ttf on the desktop). Font
// keeps the file's bytes and one face per pixel size; a face measures and draws lines.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontFace {
 public:
  virtual ~FontFace() = default;
  // `style` is a Font::Style mask (bold, italic).
  virtual int MeasureWidth(int style, std::string_view utf8) = 0;
  virtual int LineSkip() = 0;
  // Whether the font draws this character itself (not as its missing-glyph box).
  virtual bool HasGlyph(char32_t codePoint) = 0;
  // Coverage of one line of white text: `coverage` gets width * height bytes, rows top
  // to bottom. False when nothing can be drawn.
  virtual bool RenderLine(int style, std::string_view utf8, std::vector<uint8_t>& coverage, int& width, int& height) = 0;
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // A face of the font in `file` (kept alive by the caller for the face's lifetime) at
  // `pixelSize`; nullptr with `error` when the bytes are not a readable font.
  virtual std::unique_ptr<FontFace> OpenFace(std::span<const uint8_t> file, int pixelSize, std::string& error) = 0;
};

// nullptr removes it: fonts then fail to open with a message and labels draw nothing.
void InstallFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer);
FontRasterizer* InstalledFontRasterizer();

}  // namespace engine
