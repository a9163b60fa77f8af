/*
 * Turns a graphic's local quads and fans into screen-pixel draw operations that can be replayed or
 * compared later. SetTransform must come before the Add calls that depend on it, since ToScreen
 * uses the origin, scale and turn it stored. Add and SetClip append to one ordered list, so a clip
 * applies to what is recorded after it. With a null output nothing is stored, yet quads and fans
 * are still counted.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void UiDrawList::SetTransform(const Transform& t) {
  const Vec3 o = t.position();
  const Vec3 s = t.lossyScale();
  // Turning the unit x vector yields the cosine and sine directly.
  const Vec2 turn = t.RotateToWorld({1, 0});
  origin_ = {o.x, o.y};
  scale_ = {s.x, s.y};
  cos_ = turn.x;
  sin_ = turn.y;
}

Vec2 UiDrawList::ToScreen(float x, float y) const {
  // Scaling precedes turning: (10, 0) at scale 2, a quarter turn and origin (100, 50) gives UI
  // world (100, 70).
  const float sx = x * scale_.x, sy = y * scale_.y;
  return Canvas::UiWorldToScreen({origin_.x + sx * cos_ - sy * sin_, origin_.y + sx * sin_ + sy * cos_});
}

void UiDrawOps::Replay(Renderer& renderer) const {
  for (const Op& op : ops_) switch (op.kind) {
      case Kind::Quad: renderer.DrawQuad(op.texture, op.uv, op.corners, op.color); break;
      case Kind::Fan: renderer.DrawFan(op.texture, std::span(fans_.data() + op.fanFirst, op.fanCount), op.color); break;
      case Kind::PushClip: renderer.PushClip(op.clip); break;
      case Kind::PopClip: renderer.PopClip(); break;
    }
}

bool UiDrawOps::operator==(const UiDrawOps& o) const {
  // Equal sizes keep the loop below within both arrays.
  if (ops_ != o.ops_ || fans_.size() != o.fans_.size()) return false;
  for (size_t i = 0; i < fans_.size(); ++i)
    if (!(fans_[i].position == o.fans_[i].position) || !(fans_[i].uv == o.fans_[i].uv)) return false;
  return true;
}

void UiDrawList::Add(const UiFan& fan, const Texture* texture, const Color& color) {
  if (color.a <= 0 || fan.count < 3) return;
  ++quads_;
  if (!out_) return;
  UiDrawOps::Op op;
  op.kind = UiDrawOps::Kind::Fan;
  op.texture = texture;
  op.color = color;
  // An index, not a pointer, because fans_ may reallocate as it grows.
  op.fanFirst = static_cast<uint32_t>(out_->fans_.size());
  op.fanCount = static_cast<uint32_t>(fan.count);
  for (size_t i = 0; i < fan.count; ++i)
    out_->fans_.push_back({ToScreen(fan.points[i].position.x, fan.points[i].position.y), fan.points[i].uv});
  out_->ops_.push_back(op);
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
  if (out_) out_->ops_.push_back({UiDrawOps::Kind::Quad, texture, q.uv, corners, color, {}, 0, 0});
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
  // While unclipped, a different rectangle changes nothing.
  if (clipped == clipped_ && (!clipped || clip == clip_)) return;
  // The old clip is popped before a new one is pushed, so clips never nest.
  if (clipped_ && out_) out_->ops_.push_back({UiDrawOps::Kind::PopClip, nullptr, {}, {}, {}, {}, 0, 0});
  clipped_ = clipped;
  clip_ = clip;
  if (clipped && out_) {
    const Vec2 tl = Canvas::UiWorldToScreen({clip.xMin(), clip.yMax()});
    // Rounds outward so partly covered pixels stay visible: left 10.4 and width 5.2 give 10 to 16.
    const int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
    const int x1 = static_cast<int>(std::ceil(tl.x + clip.width)), y1 = static_cast<int>(std::ceil(tl.y + clip.height));
    out_->ops_.push_back({UiDrawOps::Kind::PushClip, nullptr, {}, {}, {}, {x0, y0, x1 - x0, y1 - y0}, 0, 0});
  }
}

}  // namespace engine
