/*
 * Carries UI quads and fans from an object's local space to screen pixels and hands them to the
 * renderer. SetTransform stores the origin, scale and rotation that ToScreen then applies in each
 * Add, so it must come before the geometry it is meant for. Clipping is separate state, kept until
 * the next SetClip.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void UiDrawList::SetTransform(const Transform& t) {
  const Vec3 o = t.position();
  const Vec3 s = t.lossyScale();
  // The turned x axis is the cosine and sine themselves: a quarter turn gives (0, 1).
  const Vec2 turn = t.RotateToWorld({1, 0});
  origin_ = {o.x, o.y};
  scale_ = {s.x, s.y};
  cos_ = turn.x;
  sin_ = turn.y;
}

Vec2 UiDrawList::ToScreen(float x, float y) const {
  const float sx = x * scale_.x, sy = y * scale_.y;
  return Canvas::UiWorldToScreen({origin_.x + sx * cos_ - sy * sin_, origin_.y + sx * sin_ + sy * cos_});
}

void UiDrawList::Add(const UiFan& fan, const Texture* texture, const Color& color) {
  if (color.a <= 0 || fan.count < 3) return;
  UiFan screen = fan;
  for (size_t i = 0; i < fan.count; ++i) screen.points[i].position = ToScreen(fan.points[i].position.x, fan.points[i].position.y);
  ++quads_;
  if (renderer_) renderer_->DrawFan(texture, std::span(screen.points.data(), screen.count), color);
}

void UiDrawList::Add(const UiQuad& q, const Texture* texture, const Color& color) {
  if (color.a <= 0 || q.local.width == 0 || q.local.height == 0) return;
  auto screen = [this](float x, float y) { return ToScreen(x, y); };
  const UiRect& r = q.local;
  QuadCorners corners{screen(r.xMin(), r.yMax()), screen(r.xMax(), r.yMax()), screen(r.xMax(), r.yMin()),
                      screen(r.xMin(), r.yMin())};
  // Upright quads land on whole pixels: pieces that share an edge (slices, fill strips,
  // neighbouring panels) then meet exactly instead of leaving hairline gaps.
  if (sin_ == 0 && cos_ > 0)
    for (Vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
  ++quads_;
  if (renderer_) renderer_->DrawQuad(texture, q.uv, corners, color);
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
  if (clipped == clipped_ && (!clipped || clip == clip_)) return;
  // The old clip goes before the new one is pushed, so this list holds at most one on the
  // renderer.
  if (clipped_ && renderer_) renderer_->PopClip();
  clipped_ = clipped;
  clip_ = clip;
  if (clipped && renderer_) {
    const Vec2 tl = Canvas::UiWorldToScreen({clip.xMin(), clip.yMax()});
    // Rounded outwards to keep partly covered pixels: a left edge at 10.4 and a width of 20.2 give
    // 10 to 31, 21 pixels wide.
    const int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
    const int x1 = static_cast<int>(std::ceil(tl.x + clip.width)), y1 = static_cast<int>(std::ceil(tl.y + clip.height));
    renderer_->PushClip({x0, y0, x1 - x0, y1 - y0});
  }
}

}  // namespace engine
