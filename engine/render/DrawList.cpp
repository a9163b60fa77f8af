/*
 * Culls, orders and replays quads. Sorting arranges indexes and leaves the commands in place, so
 * slot numbers held by callers stay valid. Replay follows those indexes without checking them, so
 * Sort must run after the last change to the list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstdint>

namespace engine {

bool DrawList::OnScreen(const QuadCorners& corners, float width, float height) {
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Tests the bounding box, so a quad touching the edge counts as on screen, as may a rotated one
  // that just misses a corner.
  return !(maxX < 0 || maxY < 0 || minX > width || minY > height);
}

namespace {
// A total order: every command has its own (sorting order, sequence, index) key.
bool DrawsBefore(const DrawCommand& a, const DrawCommand& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.sequence != b.sequence) return a.sequence < b.sequence;
  return a.subIndex < b.subIndex;
}
}  // namespace

bool DrawList::InOrder() const {
  // Comparing neighbours is enough because DrawsBefore is transitive.
  for (size_t i = 1; i < order_.size(); ++i)
    if (!DrawsBefore(commands_[order_[i - 1]], commands_[order_[i]])) return false;
  return true;
}

void DrawList::Sort() {
  if (!orderStale_ && order_.size() == commands_.size()) return;
  orderStale_ = false;
  // Equal sizes mean the old indexes are all still in range, so one linear pass can show that a
  // refilled list needs no sort.
  if (order_.size() == commands_.size() && InOrder()) return;
  order_.resize(commands_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
  std::sort(order_.begin(), order_.end(),
            [this](uint32_t a, uint32_t b) { return DrawsBefore(commands_[a], commands_[b]); });
}

size_t DrawList::Replay(Renderer& renderer) const {
  size_t drawn = 0;
  for (uint32_t i : order_) {
    const DrawCommand& c = commands_[i];
    if (!c.shown) continue;
    renderer.DrawQuad(c.texture, c.uv, c.corners, c.color);
    ++drawn;
  }
  return drawn;
}

}  // namespace engine
