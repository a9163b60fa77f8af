#pragma once
// A rectangle of a texture with a pivot and a scale from pixels to world units.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // `rect` in texture pixels (origin top-left); `pivot` 0..1 from the rect's
  // bottom-left, so (0.5, 0.5) is the centre.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> FullImage(std::shared_ptr<Texture> texture,
                                           float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at scale one.
  Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // The source rectangle normalised to the texture's current size.
  Rect uv() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
  }

  // Nine-slice borders in texture pixels (sliced UI images); zero when not sliced.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  const Border& border() const { return border_; }
  void SetBorder(const Border& b) { border_ = b; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  Border border_;
};

}  // namespace engine
