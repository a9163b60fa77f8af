#pragma once
// Base of everything a canvas draws: a colour (what tweens drive), a tint that button
// transitions set (multiplied at draw time, so the two never fight), and whether the
// pointer can hit it.
#include "engine/render/ColorTarget.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class UiDrawList;

// Smallest side of a pointer target, in canvas units at the reference size. Smaller
// raycast targets are hit as if they were this big, centred on their rectangle.
inline constexpr float kMinTouchTarget = 44;

class Graphic : public Behaviour, public ColorTarget {
 public:
  bool raycastTarget = true;

  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override;
  const Color& color() const { return color_; }
  Color tint() const { return tint_; }
  void SetTint(const Color& c) {
    if (c == tint_) return;
    tint_ = c;
    GameObject::NoteWatchedChange();
  }

  RectTransform* rectTransform() const;
  // The canvas this graphic draws on (nearest enabled canvas above or on it).
  Canvas* canvas() const;

  // True when the screen point (pixels, y up) falls on this graphic's hit area.
  virtual bool Raycast(Vec2 screen) const;

  // Adds this graphic's quads to the list; alpha is the product of the groups above.
  virtual void Draw(UiDrawList& list, float alpha) {}

  ~Graphic() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Geometry or texture must be rebuilt before the next draw.
  void SetVerticesDirty() {
    verticesDirty_ = true;
    GameObject::NoteWatchedChange();
  }
  bool verticesDirty_ = true;

 private:
  mutable Ref<RectTransform> rect_;
  bool registered_ = false;
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine
