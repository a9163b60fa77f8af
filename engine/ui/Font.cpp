#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace engine {

struct Font::Faces {
  std::map<int, TTF_Font*> bySize;
  bool failed = false;
};

namespace {
bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    log::Error("text rendering unavailable: {}", TTF_GetError());
    return false;
  }
  return true;
}
}  // namespace

Font::Font(std::filesystem::path file) : file_(std::move(file)), faces_(std::make_unique<Faces>()) {}

Font::~Font() {
  if (!TTF_WasInit()) return;
  for (auto& [size, face] : faces_->bySize)
    if (face) TTF_CloseFont(face);
}

bool Font::valid() const { return Face(16, kNormal) != nullptr; }

void* Font::Face(int pixelSize, int style) const {
  if (faces_->failed || !EnsureTtf()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = faces_->bySize.find(pixelSize);
  if (it == faces_->bySize.end()) {
    TTF_Font* f = TTF_OpenFont(file_.string().c_str(), pixelSize);
    if (!f) {
      log::Error("{}: cannot open font: {}", file_.string(), TTF_GetError());
      faces_->failed = true;
      return nullptr;
    }
    it = faces_->bySize.emplace(pixelSize, f).first;
  }
  TTF_Font* f = it->second;
  const int want = ((style & kBold) ? TTF_STYLE_BOLD : 0) | ((style & kItalic) ? TTF_STYLE_ITALIC : 0);
  if (TTF_GetFontStyle(f) != want) TTF_SetFontStyle(f, want);
  return f;
}

int Font::MeasureWidth(int pixelSize, int style, std::string_view utf8) const {
  auto* f = static_cast<TTF_Font*>(Face(pixelSize, style));
  if (!f || utf8.empty()) return 0;
  const std::string s(utf8);
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
}

int Font::LineSkip(int pixelSize) const {
  auto* f = static_cast<TTF_Font*>(Face(pixelSize, kNormal));
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

void Font::RenderLine(int pixelSize, int style, std::string_view utf8, std::vector<uint32_t>& rgba, int stride, int rows,
                      int x, int y) const {
  auto* f = static_cast<TTF_Font*>(Face(pixelSize, style));
  if (!f || utf8.empty()) return;
  const std::string s(utf8);
  SDL_Surface* line = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!line) return;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(line);
  if (!conv) return;
  SDL_LockSurface(conv);
  const auto* src = static_cast<const uint8_t*>(conv->pixels);
  for (int row = 0; row < conv->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= rows) continue;
    const auto* p = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(row) * conv->pitch);
    for (int col = 0; col < conv->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= stride) continue;
      const uint32_t a = p[col] & 0xFFu;
      if (a == 0) continue;
      uint32_t& d = rgba[static_cast<size_t>(ty) * static_cast<size_t>(stride) + static_cast<size_t>(tx)];
      d = 0xFFFFFF00u | std::max(a, d & 0xFFu);
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

void Font::RegisterLoader() {
  static bool done = false;
  if (done) return;
  done = true;
  Assets::RegisterLoader(".ttf", [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
    auto f = std::make_shared<Font>(file);
    if (!f->valid()) throw AssetError("not a readable TrueType font");
    return f;
  });
}

std::shared_ptr<Font> Font::Default() {
  RegisterLoader();
  return Assets::Load<Font>("Font/DejaVuSans");
}

std::shared_ptr<Font> Font::DefaultBold() {
  RegisterLoader();
  if (auto bold = Assets::Load<Font>("Font/DejaVuSans-Bold")) return bold;
  return Default();
}

}  // namespace engine
