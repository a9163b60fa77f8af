// Feeds each input as an image file to the installed codec (SDL_image on the desktop):
// it decodes to a picture of the size it claims, or fails with a reason.
#include <string>

#include "engine/render/ImageCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  engine::Image image;
  std::string error;
  if (engine::InstalledImageCodec()->Decode({data, size}, image, error)) {
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
