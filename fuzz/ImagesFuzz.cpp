// Feeds each input as an image file to both codecs the game ships: the desktop's
// (SDL_image) and the browser's (stb_image, compiled here with the fuzzer's
// instrumentation, so coverage guides the inputs inside the decoder too). Each decodes
// to a picture of the size it claims, or fails with a reason.
#include <memory>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/stb/StbImageCodec.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Decode(engine::ImageCodec& codec, const uint8_t* data, size_t size) {
  engine::Image image;
  std::string error;
  if (codec.Decode({data, size}, image, error)) {
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  static const std::unique_ptr<engine::ImageCodec> stb = engine::MakeStbImageCodec();
  Decode(*engine::InstalledImageCodec(), data, size);
  Decode(*stb, data, size);
  return 0;
}
