#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/render/Camera.h"

namespace engine {

void DrawCommand::SetCorners(const QuadCorners& world) {
  corners = world;
  minX = maxX = world[0].x;
  minY = maxY = world[0].y;
  for (const Vec2& p : world) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
}

void DrawList::Sort() {
  const size_t n = commands_.size();
  if (n != kept_) orderStale_ = true;  // the tail came back shorter or longer
  kept_ = n;
  if (++sortsSinceRecount_ >= 256) {
    sortsSinceRecount_ = 0;
    minX_ = minY_ = std::numeric_limits<float>::max();
    maxX_ = maxY_ = std::numeric_limits<float>::lowest();
    for (const DrawCommand& c : commands_) Grow(c);
  }
  if (!orderStale_ && order_.size() == n) return;
  orderStale_ = false;
  // The last order over the commands there are now: indexes past the end dropped, new
  // ones added at the end.
  if (order_.size() > n) {
    std::erase_if(order_, [n](uint32_t i) { return i >= n; });
  } else {
    for (size_t i = order_.size(); i < n; ++i) order_.push_back(static_cast<uint32_t>(i));
  }
  const auto before = [this](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; };
  // Insertion into the kept order, while that stays cheaper than sorting afresh.
  size_t budget = 4 * n + 64;
  for (size_t i = 1; i < n; ++i) {
    const uint32_t item = order_[i];
    size_t j = i;
    for (; j > 0 && before(item, order_[j - 1]); --j) {
      if (budget-- == 0) {
        order_[j] = item;  // whole again, then sorted afresh
        std::sort(order_.begin(), order_.end(), before);
        return;
      }
      order_[j] = order_[j - 1];
    }
    order_[j] = item;
  }
}

size_t DrawList::Replay(Renderer& renderer, const CameraView& view) const {
  const Rect seen = view.visibleWorld();
  const float left = seen.x, bottom = seen.y, right = seen.x + seen.width, top = seen.y + seen.height;
  if (maxX_ < left || minX_ > right || maxY_ < bottom || minY_ > top) return 0;
  size_t drawn = 0;
  // CameraView::WorldToScreen, as one multiply-add over the eight coordinates:
  // (p - centre) * (ppu, -ppu) + middle gives the same bits as its two forms.
  const Vec2 mid = view.screenCenter();
  const float ppu = view.pixelsPerUnit;
  float offset[8], scale[8], shift[8];
  for (int k = 0; k < 8; k += 2) {
    offset[k] = view.center.x, offset[k + 1] = view.center.y;
    scale[k] = ppu, scale[k + 1] = -ppu;
    shift[k] = mid.x, shift[k + 1] = mid.y;
  }
  static_assert(sizeof(QuadCorners) == sizeof(float[8]));
  // Sent in runs: one call for many quads, and no registers saved around each.
  constexpr size_t kRun = 64;
  if (run_.size() < kRun) run_.resize(kRun);
  size_t pending = 0;
  float in[8], out[8];
  for (uint32_t i : order_) {
    const DrawCommand& c = commands_[i];
    if (!c.shown || c.maxX < left || c.minX > right || c.maxY < bottom || c.minY > top) continue;
    std::memcpy(in, c.corners.data(), sizeof in);
    for (int k = 0; k < 8; ++k) out[k] = (in[k] - offset[k]) * scale[k] + shift[k];
    Quad& q = run_[pending++];
    q.texture = c.texture;
    q.uv = c.uv;
    std::memcpy(q.corners.data(), out, sizeof out);
    q.color = c.color;
    if (pending == kRun) {
      renderer.DrawQuads(run_);
      drawn += pending;
      pending = 0;
    }
  }
  if (pending > 0) renderer.DrawQuads(std::span(run_.data(), pending));
  drawn += pending;
  return drawn;
}

}  // namespace engine
