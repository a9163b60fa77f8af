/*
 * Turns a sprite, its colour and its transform into one world-space draw command, which
 * CollectDraws adds to a list only when it is shown.
 */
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
  // Puts the pivot on the transform's position: a 2 by 1 quad with pivot (0.5, 0.5) starts at left
  // -1, bottom -0.5.
  const float left = -pivot.x * w, bottom = -pivot.y * h;
  const Vec2 origin = t.position().xy();
  const auto at = [&](float x, float y) { return origin + t.RotateToWorld({x, y}); };
  return {at(left, bottom + h), at(left + w, bottom + h), at(left + w, bottom), at(left, bottom)};
}

void SpriteRenderer::OneQuad(DrawCommand& out) const {
  out = DrawCommand{};
  out.sortingOrder = sortingOrder();
  out.sequence = sequence();
  out.color = color_;
  out.shown = sprite_ && color_.a > 0;
  // A hidden command still carries its sorting order and sequence, but no corners or texture are
  // worked out.
  if (!out.shown) return;
  out.SetCorners(WorldCorners());
  out.texture = sprite_->texture().get();
  out.uv = sprite_->uv();
}

void SpriteRenderer::CollectDraws(DrawList& list) const {
  DrawCommand c;
  OneQuad(c);
  if (c.shown) list.Add(c);
}

}  // namespace engine
