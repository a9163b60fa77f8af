#include "engine/ui/ttf/TtfFontRasterizer.h"

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Far wider and taller than any label of the game draws; the line is then refused.
constexpr int kMaxLineWidth = 8192;
constexpr int kMaxLineHeight = 1024;

// SDL_ttf stays initialised while the rasterizer or any face it opened lives: fonts
// kept in static caches are closed at exit whatever order the statics go in.
class TtfLibrary {
 public:
  // nullptr with `error` when SDL_ttf cannot start.
  static std::shared_ptr<TtfLibrary> Start(std::string& error) {
    if (TTF_Init() != 0) {
      error = std::string("text rendering unavailable: ") + TTF_GetError();
      return nullptr;
    }
    return std::shared_ptr<TtfLibrary>(new TtfLibrary);
  }
  ~TtfLibrary() { TTF_Quit(); }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;

 private:
  TtfLibrary() = default;
};

class TtfFace final : public FontFace {
 public:
  TtfFace(TTF_Font* font, std::shared_ptr<TtfLibrary> library) : font_(font), library_(std::move(library)) {}
  ~TtfFace() override { TTF_CloseFont(font_); }

  int MeasureWidth(int style, std::string_view utf8) override {
    SetStyle(style);
    text_.assign(utf8);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font_, text_.c_str(), &w, &h) == 0 ? w : 0;
  }

  int LineSkip() override { return TTF_FontLineSkip(font_); }

  bool HasGlyph(char32_t codePoint) override { return TTF_GlyphIsProvided32(font_, codePoint) != 0; }

  bool RenderLine(int style, std::string_view utf8, std::vector<uint8_t>& coverage, int& width, int& height) override {
    SetStyle(style);
    text_.assign(utf8);
    // A damaged font's metrics can ask for a line of gigabytes: measured first.
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, text_.c_str(), &w, &h) != 0 || w > kMaxLineWidth || h > kMaxLineHeight) return false;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font_, text_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) return false;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(line);
    if (!conv) return false;
    width = conv->w;
    height = conv->h;
    coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(conv);
    const auto* src = static_cast<const uint8_t*>(conv->pixels);
    for (int row = 0; row < height; ++row) {
      const auto* p = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(row) * conv->pitch);
      uint8_t* out = coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
      for (int col = 0; col < width; ++col) out[col] = static_cast<uint8_t>(p[col] & 0xFFu);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
  }

 private:
  void SetStyle(int style) {
    const int want = ((style & Font::kBold) ? TTF_STYLE_BOLD : 0) | ((style & Font::kItalic) ? TTF_STYLE_ITALIC : 0);
    if (TTF_GetFontStyle(font_) != want) TTF_SetFontStyle(font_, want);
  }

  TTF_Font* font_;
  std::shared_ptr<TtfLibrary> library_;  // outlives font_
  std::string text_;                     // the line as a C string, reused
};

class TtfFontRasterizer final : public FontRasterizer {
 public:
  std::unique_ptr<FontFace> OpenFace(std::span<const uint8_t> file, int pixelSize, std::string& error) override {
    if (!library_) library_ = TtfLibrary::Start(error);
    if (!library_) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
      error = TTF_GetError();
      return nullptr;
    }
    return std::make_unique<TtfFace>(font, library_);
  }

 private:
  std::shared_ptr<TtfLibrary> library_;
};

}  // namespace

std::unique_ptr<FontRasterizer> MakeTtfFontRasterizer() { return std::make_unique<TtfFontRasterizer>(); }

}  // namespace engine
