#pragma once
// An RGBA image. Pixels live in memory (straight alpha, 8 bits a channel, rows top to
// bottom) so the software renderer and screenshots need no GPU; a backend may keep its
// own copy, keyed by the texture's id and re-uploaded when `revision()` changes.
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Texture : public Asset {
 public:
  Texture(int width, int height, std::vector<uint32_t> rgba);  // 0xRRGGBBAA per pixel
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // Replaces the pixels (text labels re-render into their texture).
  void SetPixels(int width, int height, std::vector<uint32_t> rgba);
  uint64_t id() const { return id_; }
  uint64_t revision() const { return revision_; }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
  uint64_t id_;
  uint64_t revision_ = 0;
};

}  // namespace engine
