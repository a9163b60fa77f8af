#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"

namespace engine {

QuadCorners SpriteRenderer::WorldCorners() const {
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Vec2 size = sprite_ ? sprite_->size() : Vec2{1, 1};
  const Vec2 pivot = sprite_ ? sprite_->pivot() : Vec2{0.5f, 0.5f};
  const float w = size.x * scale.x, h = size.y * scale.y;
  const float left = -pivot.x * w, bottom = -pivot.y * h;
  const Vec2 origin = t.position().xy();
  const float rot = t.rotation();
  const auto at = [&](float x, float y) { return origin + Rotate({x, y}, rot); };
  return {at(left, bottom + h), at(left + w, bottom + h), at(left + w, bottom), at(left, bottom)};
}

void SpriteRenderer::CollectDraws(DrawList& list, const CameraView& view) const {
  if (!sprite_) return;
  const QuadCorners world = WorldCorners();
  DrawCommand c;
  c.sortingOrder = sortingOrder();
  c.sequence = sequence();
  c.texture = sprite_->texture().get();
  c.uv = sprite_->uv();
  for (size_t i = 0; i < 4; ++i) c.corners[i] = view.WorldToScreen(world[i]);
  c.color = color_;
  list.Add(c);
}

}  // namespace engine
