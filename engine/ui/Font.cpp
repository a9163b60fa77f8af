/*
 * Serves text measuring, glyph checks and line drawing from one font file, through faces that the
 * installed rasterizer opens. Requests for a font go through Face, which reads the file on first
 * use, keeps one open face per pixel size and remembers a failure, so a bad font logs its error
 * once. Layout widths come from one large face and are scaled down, while drawing uses a face of
 * the size asked for. The asset loader must know the font extensions before a default font is
 * loaded, so those functions register it first.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/RunWide.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/ui/FontRasterizer.h"

namespace engine {

namespace {
// The face layout is measured on: large enough that rounding to whole pixels moves a
// width by well under a percent, within every rasterizer's range.
constexpr int kLayoutPixels = 256;

std::unique_ptr<FontRasterizer>& Rasterizer() {
  static std::unique_ptr<FontRasterizer> installed;
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallFontRasterizer(nullptr); });
  return installed;
}
}  // namespace

void InstallFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer) { Rasterizer() = std::move(rasterizer); }
FontRasterizer* InstalledFontRasterizer() { return Rasterizer().get(); }

// A face points into `bytes`, so the buffer must not change once one is open. Members are
// destroyed in reverse order, which frees the faces in `bySize` before the bytes they read.
struct Font::Faces {
  std::vector<uint8_t> bytes;  // the file, read on first use; faces point into it
  bool read = false;
  std::map<int, std::unique_ptr<FontFace>> bySize;
  bool failed = false;
  std::vector<uint8_t> scratch;  // one rendered line's coverage, reused
};

Font::Font(std::filesystem::path file) : file_(std::move(file)), faces_(std::make_unique<Faces>()) {}

// Defined here because the header only declares Faces, and unique_ptr needs the complete type to
// delete it.
Font::~Font() = default;

bool Font::valid() const { return Face(16) != nullptr; }

// The font keeps ownership of the returned face. Opening other sizes does not move it, since the
// map holds pointers.
FontFace* Font::Face(int pixelSize) const {
  if (faces_->failed) return nullptr;
  FontRasterizer* rasterizer = InstalledFontRasterizer();
  // Tested before the cache is searched, so without a rasterizer even sizes already open are
  // refused, and the font stays failed after that.
  if (!rasterizer) {
    log::Error("{}: cannot open font: this build has no font rasterizer installed", file_.string());
    faces_->failed = true;
    return nullptr;
  }
  std::string readError;
  if (!faces_->read) {
    // Set before the attempt, so the file is read at most once whatever the outcome.
    faces_->read = true;
    // In one read: copying a font of a megabyte byte by byte was a fifth of start-up.
    if (ReadRegularFile(file_, faces_->bytes, readError) && faces_->bytes.empty()) readError = "the file is empty";
  }
  // The clamped size is also the cache key: requests for 600 and 900 share the 512 face.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = faces_->bySize.find(pixelSize);
  if (it == faces_->bySize.end()) {
    std::string error;
    auto face = faces_->bytes.empty() ? nullptr : rasterizer->OpenFace(faces_->bytes, pixelSize, error);
    if (!face) {
      log::Error("{}: cannot open font: {}", file_.string(),
                 faces_->bytes.empty() ? (readError.empty() ? "cannot read the file" : readError) : error);
      // One size that fails to open turns off the whole font, including sizes opened earlier.
      faces_->failed = true;
      return nullptr;
    }
    it = faces_->bySize.emplace(pixelSize, std::move(face)).first;
  }
  return it->second.get();
}

int Font::MeasureWidth(int pixelSize, int style, std::string_view utf8) const {
  FontFace* f = Face(pixelSize);
  if (!f || utf8.empty()) return 0;
  return f->MeasureWidth(style, utf8);
}

int Font::LineSkip(int pixelSize) const {
  FontFace* f = Face(pixelSize);
  // Without a face the pixel size stands in, so callers still get a usable line height.
  return f ? f->LineSkip() : pixelSize;
}

float Font::LayoutWidth(float size, int style, std::string_view utf8) const {
  return static_cast<float>(MeasureWidth(kLayoutPixels, style, utf8)) * size / kLayoutPixels;
}

float Font::LayoutLineSkip(float size) const {
  return static_cast<float>(LineSkip(kLayoutPixels)) * size / kLayoutPixels;
}

std::u32string Font::MissingCharacters(std::string_view utf8) const {
  FontFace* f = Face(16);
  std::u32string missing;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t at = 0; at < utf8.size();) {
    const size_t n = utf8::SequenceLength(bytes + at, utf8.size() - at);
    char32_t c = 0xFFFD;  // a malformed byte draws as the replacement character
    if (n == 1) c = bytes[at];
    else if (n > 1) {
      // The mask keeps the lead byte's payload bits, then each further byte adds six. For E2 82
      // AC, 0xE2 & 0x0F is 2, then 0x82, then 0x20AC.
      c = bytes[at] & (0x7F >> n);
      for (size_t i = 1; i < n; ++i) c = (c << 6) | (bytes[at + i] & 0x3F);
    }
    // A malformed byte has length 0, so stepping by one keeps the loop moving.
    at += n ? n : 1;
    if (c == '\n' || missing.find(c) != std::u32string::npos) continue;
    if (!f || !f->HasGlyph(c)) missing.push_back(c);
  }
  return missing;
}

void Font::RenderLine(int pixelSize, int style, std::string_view utf8, std::vector<uint32_t>& rgba, int stride, int rows,
                      int x, int y) const {
  FontFace* f = Face(pixelSize);
  if (!f || utf8.empty()) return;
  // Shared by all calls on this font, so only one RenderLine may run on it at a time.
  std::vector<uint8_t>& coverage = faces_->scratch;
  int w = 0, h = 0;
  if (!f->RenderLine(style, utf8, coverage, w, h)) return;
  for (int row = 0; row < h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= rows) continue;
    const uint8_t* src = coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
    for (int col = 0; col < w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= stride) continue;
      const uint32_t a = src[col];
      if (a == 0) continue;
      uint32_t& d = rgba[static_cast<size_t>(ty) * static_cast<size_t>(stride) + static_cast<size_t>(tx)];
      // Keeps the larger coverage, so a line overlapping its neighbour does not erase it: 0x40
      // drawn over 0x80 leaves 0x80.
      d = 0xFFFFFF00u | std::max(a, d & 0xFFu);
    }
  }
}

void Font::RegisterLoader() {
  static bool done = false;
  if (done) return;
  done = true;
  // OpenType files with PostScript outlines (".otf") open the same way.
  for (const char* extension : {".ttf", ".otf"})
    Assets::RegisterLoader(extension, [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
      auto f = std::make_shared<Font>(file);
      // Constructing a Font does not touch the file; this check opens a face, so a bad file fails
      // at load time.
      if (!f->valid()) throw AssetError("not a readable TrueType or OpenType font");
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
