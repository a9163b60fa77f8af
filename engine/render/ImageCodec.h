#pragma once
// Image files. Decoding and encoding belong to a backend (SDL_image on the desktop);
// this module holds the one installed and does the file handling around it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // False, with `error` saying why (without a file name), when the bytes are not a
  // readable image.
  virtual bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) = 0;
  // The image as PNG bytes; false with `error` when it cannot be encoded.
  virtual bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string& error) = 0;
};

// The largest width or height a codec decodes: a damaged header cannot ask for
// gigabytes. The browser's decoder has the same limit.
constexpr int kMaxImageSide = 8192;

// nullptr removes it: decoding then fails with a message instead of crashing.
void InstallImageCodec(std::unique_ptr<ImageCodec> codec);
ImageCodec* InstalledImageCodec();

// False on failure, with `error` saying why (without the file's name).
bool LoadImageFile(const std::string& path, Image& out, std::string& error);
// Writes a PNG file, checking every write and the close. False on failure, with
// `error` naming the file; a partly written regular file is removed.
bool SavePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
