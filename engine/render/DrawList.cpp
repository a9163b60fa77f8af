#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Add(const DrawCommand& c) {
  float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
  for (const Vec2& p : c.corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (maxX < 0 || maxY < 0 || minX > width_ || minY > height_) return;
  if (c.color.a <= 0) return;
  commands_.push_back(c);
}

void DrawList::Sort() {
  // std::sort with a total key: stable without stable_sort's buffer.
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.subIndex < b.subIndex;
  });
}

void DrawList::Replay(Renderer& renderer) const {
  for (const DrawCommand& c : commands_) renderer.DrawQuad(c.texture, c.uv, c.corners, c.color);
}

}  // namespace engine
