/*
 * Each image's pixel count is checked against its size, and its id comes from a process-wide
 * atomic counter, so textures built on different threads get different ids.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

void CheckSize(int width, int height, const std::vector<uint32_t>& rgba) {
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("texture pixel count does not match its size");
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(g_nextTextureId++) {
  CheckSize(width_, height_, pixels_);
}

void Texture::SetPixels(int width, int height, std::vector<uint32_t> rgba) {
  // Checked before any member changes, so a throw leaves the old image and revision intact.
  CheckSize(width, height, rgba);
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++revision_;
}

}  // namespace engine
