#pragma once
// A sprite on a UI rectangle ("Image" in templates; the render module owns the name
// Image for pixel buffers): stretched (Simple), nine-sliced with the sprite's
// borders (Sliced), or partly filled (Filled: horizontal, vertical or radial, for
// bars and timers). With no sprite it draws a flat colour.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiImage : public Graphic, public ILayoutSource {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);

  // Sprite size in canvas units (100 pixels per unit at the sprite's own density).
  Vec2 NativeSize() const;
  void SetNativeSize();

  // The quads this image draws, in its local rectangle space.
  void GenerateQuads(std::vector<UiQuad>& out) const;
  // The triangle fan of a radial fill between empty and full; false (and an empty fan)
  // for everything else.
  bool GenerateFan(UiFan& out) const;

  void Draw(UiDrawList& list, float alpha) override;
  LayoutSizes GetLayoutSizes(int axis) const override;

 private:
  // The rectangle drawn into: the object's, narrowed to the sprite's aspect if asked.
  UiRect DrawnRect(const RectTransform& rt) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;

  std::vector<UiQuad> quads_;
  UiFan fan_;
  uint64_t quadsRectVersion_ = 0;
  uint64_t quadsTextureRevision_ = 0;
};

// A texture (or part of it, uvRect: normalised, origin top-left) on a UI rectangle.
class RawImage : public Graphic, public ILayoutSource {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    source_ = nullptr;
    GameObject::NoteWatchedChange();
  }
  // Image files load as sprites; templates name one and the raw image shows its texture.
  const std::shared_ptr<Sprite>& sourceSprite() const { return source_; }
  void SetTextureFromSprite(std::shared_ptr<Sprite> s) {
    texture_ = s ? s->texture() : nullptr;
    source_ = std::move(s);
    GameObject::NoteWatchedChange();
  }
  Rect uvRect{0, 0, 1, 1};  // a canvas compares it with what it drew, so it may be written directly

  void Draw(UiDrawList& list, float alpha) override;
  LayoutSizes GetLayoutSizes(int axis) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Sprite> source_;
};

}  // namespace engine
