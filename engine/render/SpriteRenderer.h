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
    placed_.stamp = 0;
  }
  Color color() const { return color_; }
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override { color_ = c; }

  // World-space corners (top-left, top-right, bottom-right, bottom-left of the sprite).
  QuadCorners WorldCorners() const;
  void CollectDraws(DrawList& list, const CameraView& view) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  // Where the last frame put the sprite on the screen, as of the transform's world
  // stamp (0: not yet) and the camera's view: a sprite that stands still under a
  // camera that does too is placed once. Sprites never change shape; SetSprite
  // drops the placement.
  struct Placement {
    uint64_t stamp = 0;
    CameraView view;
    QuadCorners corners{};
    bool onScreen = false;
  };
  mutable Placement placed_;
  void Place(const CameraView& view, uint64_t stamp) const;
};

}  // namespace engine
