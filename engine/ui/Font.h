#pragma once
// A TrueType font file ("Font/DejaVuSans"). Faces are opened per pixel size on first
// use and kept; measuring and rasterising go through the installed FontRasterizer. Rasterised lines are white with coverage in alpha, so a label's colour
// multiplies them at draw time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class FontFace;

class Font : public Asset {
 public:
  enum Style { kNormal = 0, kBold = 1, kItalic = 2 };

  explicit Font(std::filesystem::path file);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False when the file cannot be opened as a font.
  bool valid() const;
  const std::filesystem::path& file() const { return file_; }

  // Width in pixels of one line of UTF-8 text.
  int MeasureWidth(int pixelSize, int style, std::string_view utf8) const;
  // Distance between baselines, in pixels.
  int LineSkip(int pixelSize) const;
  // The same two in layout units for text `size` units high: measured on one large face
  // and scaled, so they do not depend on the pixel size the text is drawn at (a small
  // face's rounding and hinting move widths by several percent).
  float LayoutWidth(float size, int style, std::string_view utf8) const;
  float LayoutLineSkip(float size) const;
  // The characters of `utf8` the font has no glyph for, each once, in order of first
  // appearance (line breaks are not drawn, so never missing); all of them when the
  // font cannot be opened.
  std::u32string MissingCharacters(std::string_view utf8) const;
  // Draws one line into `rgba` (0xRRGGBBAA, rows top to bottom) at (x, y) of a buffer
  // `stride` pixels wide and `rows` high; parts outside are dropped.
  void RenderLine(int pixelSize, int style, std::string_view utf8, std::vector<uint32_t>& rgba, int stride, int rows,
                  int x, int y) const;

  // The bundled font, loaded through the asset loader.
  static std::shared_ptr<Font> Default();
  // Its bold face, drawn from its own outlines (crisper than a synthesised bold); the
  // regular face when the bold file is missing.
  static std::shared_ptr<Font> DefaultBold();
  // Lets the asset loader open ".ttf" and ".otf" files (idempotent).
  static void RegisterLoader();

 private:
  struct Faces;
  FontFace* Face(int pixelSize) const;

  std::filesystem::path file_;
  std::unique_ptr<Faces> faces_;
};

}  // namespace engine
