#include "engine/render/SpriteRenderer.h"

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
  const auto at = [&](float x, float y) { return origin + t.RotateToWorld({x, y}); };
  return {at(left, bottom + h), at(left + w, bottom + h), at(left + w, bottom), at(left, bottom)};
}

void SpriteRenderer::Place(const CameraView& view, uint64_t stamp) const {
  const QuadCorners world = WorldCorners();
  for (size_t i = 0; i < 4; ++i) placed_.corners[i] = view.WorldToScreen(world[i]);
  placed_.onScreen = DrawList::OnScreen(placed_.corners, view.width, view.height);
  placed_.stamp = stamp;
  placed_.view = view;
}

void SpriteRenderer::CollectDraws(DrawList& list, const CameraView& view) const {
  if (!sprite_) return;
  const uint64_t stamp = transform().worldStamp();
  if (stamp != placed_.stamp || !(view == placed_.view)) Place(view, stamp);
  if (!placed_.onScreen) return;
  list.AddOnScreen({sortingOrder(), sequence(), 0, sprite_->texture().get(), sprite_->uv(), placed_.corners, color_});
}

}  // namespace engine
