#pragma once
// A scroll view: the content rectangle moves inside the viewport by dragging, keeps
// moving with inertia after release and is held inside the viewport (clamped) or
// pulled back (elastic). Positions are the content's anchored position in viewport
// units; velocity is in units per second, unscaled time.
#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to pull back (elastic)
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of velocity left after one second
  // Fires with the normalised position whenever the content moved.
  UiEvent<Vec2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* rt) { content_ = rt; }
  // The visible area; the scroll view's own rectangle when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt) { viewport_ = rt; }
  RectTransform* viewportSet() const { return viewport_.Get(); }  // null when unset
  Scrollbar* horizontalScrollbar() const { return hBar_.Get(); }
  Scrollbar* verticalScrollbar() const { return vBar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  void SetVerticalScrollbar(Scrollbar* s);

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 = left / bottom edge of the content visible, 1 = right / top edge.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void SetNormalizedPosition(float v, int axis);

  // The content's bounds and the viewport's, in viewport space (after layout).
  UiRect contentBounds() const;
  UiRect viewBounds() const;
  // Moves the content (only the axes that scroll) and reports the change.
  void SetContentAnchoredPosition(Vec2 position);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  void UpdateBounds();
  // How far the content must move (with `delta` applied) to sit inside the viewport.
  Vec2 CalculateOffset(Vec2 delta) const;
  void UpdateScrollbars();
  void OnScrollbarValue(int axis, float value);
  bool Interactable() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  mutable Ref<RectTransform> ownRect_;
  Ref<Scrollbar> hBar_, vBar_;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
  UiRect contentBounds_{}, viewBounds_{};
  bool updatingBars_ = false;
};

}  // namespace engine
