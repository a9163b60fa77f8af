#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void UiDrawList::Add(const Transform& t, const UiQuad& q, const Texture* texture, const Color& color) {
  if (color.a <= 0 || q.local.width == 0 || q.local.height == 0) return;
  auto screen = [&](float x, float y) {
    const Vec3 w = t.TransformPoint({x, y, 0});
    return Canvas::UiWorldToScreen({w.x, w.y});
  };
  const UiRect& r = q.local;
  const QuadCorners corners{screen(r.xMin(), r.yMax()), screen(r.xMax(), r.yMax()), screen(r.xMax(), r.yMin()),
                            screen(r.xMin(), r.yMin())};
  ++quads_;
  if (renderer_) renderer_->DrawQuad(texture, q.uv, corners, color);
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
  if (clipped == clipped_ && (!clipped || clip == clip_)) return;
  if (clipped_ && renderer_) renderer_->PopClip();
  clipped_ = clipped;
  clip_ = clip;
  if (clipped && renderer_) {
    const Vec2 tl = Canvas::UiWorldToScreen({clip.xMin(), clip.yMax()});
    const int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
    const int x1 = static_cast<int>(std::ceil(tl.x + clip.width)), y1 = static_cast<int>(std::ceil(tl.y + clip.height));
    renderer_->PushClip({x0, y0, x1 - x0, y1 - y0});
  }
}

}  // namespace engine
