#pragma once
// Draws a sprite at its object's transform, tinted by `color`. Its size in world units
// is the sprite's rect / pixelsPerUnit, times the object's world scale.
#include <cstdint>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public RenderComponent, public ColorTarget {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    MarkDrawChanged();
  }
  Color color() const { return color_; }
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override {
    color_ = c;
    MarkDrawChanged();
  }

  // World-space corners (top-left, top-right, bottom-right, bottom-left of the sprite).
  QuadCorners WorldCorners() const;
  void CollectDraws(DrawList& list) const override;
  // Sprites never change shape: what they draw changes with the transform, the
  // sprite, the colour and the sorting order alone.
  bool drawsOneQuad() const override { return true; }
  void OneQuad(DrawCommand& out) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
};

}  // namespace engine
