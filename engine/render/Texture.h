#pragma once
// An RGBA image. Pixels live in memory (straight alpha, 8 bits a channel, rows top to
// bottom) so the software renderer and screenshots need no GPU; a backend may keep its
// own copy, keyed by the texture's id and re-uploaded when `revision()` changes.
#include <cstddef>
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
  // Writes the part `x, y, width, height` from `rows`, `pitch` pixels apart (an atlas
  // taking in an image). Throws std::invalid_argument outside the texture.
  void SetPixelsIn(int x, int y, int width, int height, const uint32_t* rows, int pitch);
  uint64_t id() const { return id_; }
  uint64_t revision() const { return revision_; }
  // The bounds of what changed after `revision` (a backend that uploaded it sends only
  // that); false when not known, and every pixel must be taken as changed.
  bool ChangedSince(uint64_t revision, int& x, int& y, int& width, int& height) const;

 private:
  struct Change {
    uint64_t revision;
    int x0, y0, x1, y1;
  };
  static constexpr size_t kChangesKept = 64;

  int width_, height_;
  std::vector<uint32_t> pixels_;
  uint64_t id_;
  uint64_t revision_ = 0;
  uint64_t replaced_ = 0;  // the revision of the last SetPixels
  std::vector<Change> changes_;  // the latest writes in place, oldest first
};

}  // namespace engine
