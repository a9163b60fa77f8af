#include "engine/render/stb/StbImageCodec.h"

#include <algorithm>
#include <limits>

// PNG only: every texture the game ships is PNG, and each further format costs download.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192  // a damaged header cannot ask for gigabytes
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// stb_image sizes its buffer for a PNG's image data from each chunk's declared length
// before it reads the chunk, so one damaged length asks for up to 2 GB. A chunk can be
// no longer than what is left of the file: checked here first, chunk by chunk.
bool ChunksInsideFile(std::span<const uint8_t> bytes) {
  constexpr size_t kSignature = 8, kFraming = 12;  // length, type, CRC
  const auto word = [&bytes](size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  // From the chunk's length and type on: a file cut inside the CRC still declares a
  // length, and stb_image would size its buffer from it.
  for (size_t at = kSignature; at + 8 <= bytes.size();) {
    const uint32_t length = word(at);
    if (bytes.size() - at < kFraming || length > bytes.size() - at - kFraming) return false;
    if (word(at + 4) == 0x49454E44u) return true;  // IEND
    at += kFraming + length;
  }
  return bytes.size() >= kSignature;  // cut short: stb_image says where
}

class StbImageCodec final : public ImageCodec {
 public:
  bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) override {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
      error = "the file is too large for an image";
      return false;
    }
    if (!ChunksInsideFile(bytes)) {
      error = "not a readable PNG image (a chunk runs past the end of the file)";
      return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
      error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
      return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto* words = reinterpret_cast<const uint32_t*>(rgba);  // bytes r, g, b, a
    std::transform(words, words + out.pixels.size(), out.pixels.begin(), [](uint32_t p) { return __builtin_bswap32(p); });
    stbi_image_free(rgba);
    return true;
  }

  bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string& error) override {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
      error = "the image has no pixels or a wrong pixel count";
      return false;
    }
    scratch_.resize(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), scratch_.begin(), [](uint32_t p) { return __builtin_bswap32(p); });
    out.clear();
    // Without captures the lambda converts to the plain function pointer stb wants; the output
    // vector travels through the context pointer.
    const auto append = [](void* context, void* data, int size) {
      auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
      const auto* p = static_cast<const uint8_t*>(data);
      bytes.insert(bytes.end(), p, p + size);
    };
    // The last argument is the row stride in bytes, four per pixel without padding.
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, scratch_.data(), image.width * 4)) {
      error = "the PNG encoder failed";
      return false;
    }
    return true;
  }

 private:
  // Kept between calls to reuse its memory, so two encodes on one codec must not overlap.
  std::vector<uint32_t> scratch_;
};

}  // namespace

std::unique_ptr<ImageCodec> MakeStbImageCodec() { return std::make_unique<StbImageCodec>(); }

}  // namespace engine
