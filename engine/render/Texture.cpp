/*
 * Keeps an image in memory and numbers each write to it, so that whoever holds a copy can ask for
 * just the part that differs. A whole replacement forgets the recorded rectangles; a write in
 * place adds one. ChangedSince joins the rectangles newer than the caller's revision.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

void CheckSize(int width, int height, const std::vector<uint32_t>& rgba) {
  // Signs are tested before the casts: as size_t, -1 by -1 wraps to 1 and would match a single
  // pixel.
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("texture pixel count does not match its size");
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(g_nextTextureId++) {
  CheckSize(width_, height_, pixels_);
}

void Texture::SetPixels(int width, int height, std::vector<uint32_t> rgba) {
  // Checked before anything is assigned, so a throw leaves the old image whole.
  CheckSize(width, height, rgba);
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  replaced_ = ++revision_;
  changes_.clear();
}

void Texture::SetPixelsIn(int x, int y, int width, int height, const uint32_t* rows, int pitch) {
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ || pitch < width)
    throw std::invalid_argument("texture part lies outside the texture");
  for (int row = 0; row < height; ++row)
    std::copy_n(rows + static_cast<ptrdiff_t>(row) * pitch, width,
                pixels_.begin() + static_cast<ptrdiff_t>(y + row) * width_ + x);
  if (changes_.size() == kChangesKept) changes_.erase(changes_.begin());
  changes_.push_back({++revision_, x, y, x + width, y + height});
}

bool Texture::ChangedSince(uint64_t revision, int& x, int& y, int& width, int& height) const {
  if (revision < replaced_ || revision > revision_) return false;
  // False when an unseen write has left the list: after 65 writes in place to a new texture the
  // oldest kept is 2, enough for revision 1 but not for 0.
  if (revision < revision_ && (changes_.empty() || changes_.front().revision > revision + 1)) return false;
  // Starts inside out, so with nothing newer the size ends as 0 by 0.
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  for (const Change& c : changes_)
    if (c.revision > revision) {
      x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0);
      x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
    }
  x = x0, y = y0, width = std::max(0, x1 - x0), height = std::max(0, y1 - y0);
  return true;
}

}  // namespace engine
