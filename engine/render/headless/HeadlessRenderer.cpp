/*
 * Allocates a zeroed pixel buffer and points the software renderer at it, taking a negative side
 * as 0.
 */
#include "engine/render/headless/HeadlessRenderer.h"

#include <algorithm>
#include <cstddef>

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : pixels_(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0))) {
  SetTarget({pixels_.data(), std::max(width, 0), std::max(height, 0), std::max(width, 0)});
}

}  // namespace engine
