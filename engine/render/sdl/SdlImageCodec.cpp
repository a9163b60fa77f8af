#include "engine/render/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &out;
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& bytes = *static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// The signature and the header chunk, which holds the size.
bool IsPng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  return bytes.size() >= 24 && std::memcmp(bytes.data(), kStart, sizeof kStart) == 0;
}

uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Whether every chunk ends inside the file. SDL_image's reader ignores a read that
// comes up short, so a chunk claiming more bytes than the file holds would have libpng
// inflate that much of nothing: a 511-byte file took minutes.
bool ChunksFit(std::span<const uint8_t> bytes) {
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = BigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

class SdlImageCodec final : public ImageCodec {
 public:
  ~SdlImageCodec() override {
    if (started_) IMG_Quit();
  }

  bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) override {
    // PNG only, the one format the game ships: no other of SDL_image's decoders is
    // reachable from a file (its SVG reader leaks on bad input).
    if (!IsPng(bytes)) {
      error = "not a PNG file";
      return false;
    }
    const auto side = static_cast<uint32_t>(kMaxImageSide);
    if (BigEndian32(bytes, 16) > side || BigEndian32(bytes, 20) > side) {
      error = "the image is larger than " + std::to_string(kMaxImageSide) + " pixels a side";
      return false;
    }
    if (!ChunksFit(bytes)) {
      error = "the PNG is cut short or damaged";
      return false;
    }
    Start();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
      error = std::string("cannot read the image: ") + IMG_GetError();
      return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
      error = std::string("cannot convert the image: ") + SDL_GetError();
      return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                  static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
  }

  bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string& error) override {
    Start();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) {
      error = SDL_GetError();
      return false;
    }
    out.clear();
    SDL_RWops* rw = VectorWriter(out);
    const bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    if (!ok) error = std::string("cannot encode the PNG: ") + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
  }

 private:
  void Start() {
    if (started_) return;
    IMG_Init(IMG_INIT_PNG);
    started_ = true;
  }
  bool started_ = false;
};

}  // namespace

std::unique_ptr<ImageCodec> MakeSdlImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace engine
