/*
 * Opens TrueType files with stb_truetype and turns lines of UTF-8 text into 8-bit coverage maps.
 * The rasterizer checks the pixel size and the table directory before it builds a face, which
 * converts the font's metrics to pixels once, in its constructor. Measuring and drawing share one
 * layout walk: a render measures first, sizes the buffer from the result, walks the text again to
 * draw, then applies bold and italic to the finished line. Drawing reuses scratch buffers in the
 * face, so two renders on one face must not overlap.
 */
#include "engine/ui/stb/StbFontRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr float kItalicSlant = 0.207f;  // horizontal shift per row of height, about 12 degrees
constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point and advances `at`; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view s, size_t& at) {
  const auto lead = static_cast<uint8_t>(s[at++]);
  if (lead < 0x80) return lead;
  // Counts the continuation bytes the lead byte announces; a stray continuation byte (0x80 to
  // 0xBF) gives -1 and is refused below.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4 || at + static_cast<size_t>(extra) > s.size()) return kReplacement;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For E2
  // 82 AC the lead leaves 2, the next byte makes 0x82 and the last 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto b = static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    // `at` still points just past the lead here, so the next call starts on the byte after it and
    // a valid character there is not lost.
    if ((b & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
  }
  at += static_cast<size_t>(extra);
  return cp;
}

// One font at one pixel size. The stbtt_fontinfo it copies points into the font file's bytes
// rather than owning them, so those bytes must outlive the face.
class StbFace final : public FontFace {
 public:
  StbFace(const stbtt_fontinfo& info, int pixelSize) : info_(info) {
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    // Descent is normally negative in font units, so ascent - descent is the full height. With a
    // scale of 1/64, ascent 1900 and descent -500 give a baseline at row 30 (29.7 rounded up) and
    // a height of 38 (37.5 rounded up).
    ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
    height_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * scale_));
    lineSkip_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale_));
    // Integer division: 24 pixels give a bold width of 1, 40 give 2.
    boldWidth_ = std::max(1, pixelSize / 16);
  }

  int MeasureWidth(int style, std::string_view utf8) override {
    const float advance = Layout(utf8, nullptr);
    return static_cast<int>(std::ceil(advance)) + ExtraWidth(style);
  }

  int LineSkip() override { return lineSkip_; }

  bool HasGlyph(char32_t codePoint) override {
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint)) != 0;
  }

  // The measured width already has the columns that bold and italic spread into, so both can work
  // in place on the buffer. A plain empty line measures 0 and is refused; `width` and `height` are
  // written even then, `coverage` is not.
  bool RenderLine(int style, std::string_view utf8, std::vector<uint8_t>& coverage, int& width, int& height) override {
    width = MeasureWidth(style, utf8);
    height = height_;
    if (width <= 0 || height <= 0) return false;
    coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Layout(utf8, &coverage, width);
    if (style & Font::kBold) Embolden(coverage, width);
    if (style & Font::kItalic) Slant(coverage, width);
    return true;
  }

 private:
  int ExtraWidth(int style) const {
    // The top row moves furthest, by the whole ascent times the slant: an ascent of 30 needs 6.21,
    // so 7 more columns.
    return ((style & Font::kBold) ? boldWidth_ : 0) +
           ((style & Font::kItalic) ? static_cast<int>(std::ceil(static_cast<float>(ascent_) * kItalicSlant)) : 0);
  }

  // Walks the line, drawing each glyph into `coverage` when given; returns the advance.
  float Layout(std::string_view utf8, std::vector<uint8_t>* coverage, int width = 0) {
    float pen = 0;
    int previous = 0;
    for (size_t at = 0; at < utf8.size();) {
      const int glyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(NextCodePoint(utf8, at)));
      // Kerning belongs to a pair, so it is added before the second glyph is drawn. Index 0 is the
      // font's missing glyph: no kerning follows it, though it is drawn and advances the pen like
      // the rest.
      if (previous) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, previous, glyph)) * scale_;
      if (coverage) DrawGlyph(glyph, pen, *coverage, width);
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
      pen += static_cast<float>(advance) * scale_;
      previous = glyph;
    }
    return pen;
  }

  void DrawGlyph(int glyph, float pen, std::vector<uint8_t>& coverage, int width) {
    // A pen at 10.25 draws at column 10 with the outline shifted by 0.25.
    const float origin = std::floor(pen);
    const float shift = pen - origin;  // sub-pixel placement keeps spacing even
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info_, glyph, scale_, scale_, shift, 0, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // Glyphs without an outline, such as the space, have an empty box; Layout still adds their
    // advance.
    if (gw <= 0 || gh <= 0) return;
    glyph_.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
    stbtt_MakeGlyphBitmapSubpixel(&info_, glyph_.data(), gw, gh, gw, scale_, scale_, shift, 0, glyph);
    // The box is relative to the baseline with y growing downwards: y0 = -20 under an ascent of 30
    // starts at row 10. Parts of a glyph that fall outside the line are clipped below.
    const int left = static_cast<int>(origin) + x0, top = ascent_ + y0;
    for (int row = 0; row < gh; ++row) {
      const int y = top + row;
      if (y < 0 || y >= height_) continue;
      for (int col = 0; col < gw; ++col) {
        const int x = left + col;
        if (x < 0 || x >= width) continue;
        uint8_t& d = coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        // Boxes of neighbouring glyphs may overlap; taking the larger value keeps the empty corner
        // of one from erasing the other.
        d = std::max(d, glyph_[static_cast<size_t>(row) * static_cast<size_t>(gw) + static_cast<size_t>(col)]);
      }
    }
  }

  // Widens every stroke to the right by boldWidth_ pixels.
  void Embolden(std::vector<uint8_t>& coverage, int width) const {
    for (int y = 0; y < height_; ++y) {
      uint8_t* row = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      // Goes right to left so that row[x - k] still holds its original value. With a width of 1, 0
      // 255 0 0 becomes 0 255 255 0; left to right, the stroke would smear to the end of the row.
      for (int x = width - 1; x >= 0; --x)
        for (int k = 1; k <= boldWidth_ && x - k >= 0; ++k) row[x] = std::max(row[x], row[x - k]);
    }
  }

  // Shifts rows above the baseline right and rows below it left, blending neighbours.
  void Slant(std::vector<uint8_t>& coverage, int width) {
    row_.resize(static_cast<size_t>(width));
    for (int y = 0; y < height_; ++y) {
      uint8_t* row = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      // With an ascent of 30, row 10 shifts by 4.14: each pixel takes 86% from 4 columns to its
      // left and 14% from 5. Floor keeps `part` in 0 to 1 for negative shifts too: -1.035 splits
      // into -2 and 0.965.
      const float shift = static_cast<float>(ascent_ - y) * kItalicSlant;
      const int whole = static_cast<int>(std::floor(shift));
      const float part = shift - static_cast<float>(whole);
      for (int x = 0; x < width; ++x) {
        const int a = x - whole, b = x - whole - 1;
        const float va = a >= 0 && a < width ? row[a] : 0, vb = b >= 0 && b < width ? row[b] : 0;
        // Collected in row_ because later pixels still read the unshifted row; adding 0.5 rounds
        // to the nearest value.
        row_[static_cast<size_t>(x)] = static_cast<uint8_t>(va * (1 - part) + vb * part + 0.5f);
      }
      std::copy(row_.begin(), row_.end(), row);
    }
  }

  stbtt_fontinfo info_;
  float scale_ = 1;
  int ascent_ = 0, height_ = 0, lineSkip_ = 0, boldWidth_ = 1;
  std::vector<uint8_t> glyph_;  // one glyph's bitmap, reused
  std::vector<uint8_t> row_;
};

// Does no bounds check: the caller makes sure that at + bytes lies inside `b`. At most 4 bytes fit
// the result.
uint32_t ReadBigEndian(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

// stb_truetype trusts the file's table offsets; a damaged or cut-off file would make it
// read past the end. Each table the directory lists must lie inside the file.
bool TablesInsideFile(std::span<const uint8_t> file) {
  // The directory is a 12-byte header, with the table count at byte 4, then 16 bytes per table,
  // with its offset at byte 8 and its length at byte 12. Ten tables need 172 bytes.
  if (file.size() < 12) return false;
  const size_t tables = ReadBigEndian(file, 4, 2);
  if (12 + tables * 16 > file.size()) return false;
  for (size_t t = 0; t < tables; ++t) {
    // Summed in 64 bits: in 32, an offset of 0xFFFFFFF0 plus a length of 0x20 would wrap to 0x10
    // and pass.
    const uint64_t offset = ReadBigEndian(file, 12 + t * 16 + 8, 4), length = ReadBigEndian(file, 12 + t * 16 + 12, 4);
    if (offset + length > file.size()) return false;
  }
  return true;
}

class StbFontRasterizer final : public FontRasterizer {
 public:
  std::unique_ptr<FontFace> OpenFace(std::span<const uint8_t> file, int pixelSize, std::string& error) override {
    if (pixelSize < 1 || pixelSize > 1024) {
      error = "font size " + std::to_string(pixelSize) + " is out of range";
      return nullptr;
    }
    stbtt_fontinfo info;
    // A single font, not a collection: the directory starts at byte 0.
    if (!TablesInsideFile(file) || !stbtt_InitFont(&info, file.data(), 0)) {
      error = "not a readable TrueType font";
      return nullptr;
    }
    return std::make_unique<StbFace>(info, pixelSize);
  }
};

}  // namespace

std::unique_ptr<FontRasterizer> MakeStbFontRasterizer() { return std::make_unique<StbFontRasterizer>(); }

}  // namespace engine
