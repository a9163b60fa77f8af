#pragma once
// The clip rectangles pushed during a frame. Each push is cut to the one below it, so
// the top is what draws are clipped to: the intersection of every pushed rectangle, as
// Renderer::PushClip promises. Shared by the renderer backends.
#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ClipStack {
 public:
  ClipStack() { clips_.reserve(16); }

  const RectInt& Push(const RectInt& r) {
    RectInt cut = r;
    if (!clips_.empty()) {
      const RectInt& top = clips_.back();
      const int x0 = std::max(r.x, top.x), y0 = std::max(r.y, top.y);
      const int x1 = std::min(r.x + r.width, top.x + top.width), y1 = std::min(r.y + r.height, top.y + top.height);
      cut = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(cut);
    return clips_.back();
  }
  // False when there was nothing to pop.
  bool Pop() {
    if (clips_.empty()) return false;
    clips_.pop_back();
    return true;
  }
  void Clear() { clips_.clear(); }
  // Null when nothing clips.
  const RectInt* top() const { return clips_.empty() ? nullptr : &clips_.back(); }

 private:
  std::vector<RectInt> clips_;
};

}  // namespace engine
