#pragma once
// A bar with a handle: value 0..1 places the handle along the bar's sliding area
// (the handle's parent), size 0..1 is the handle's share of it. Dragging the handle
// changes the value; a linked scroll view follows the value and sets it back.
#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;

  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rt);
  bool interactable = true;

  void OnEnable() override { UpdateVisuals(); }

  void OnInitializePotentialDrag(PointerEventData& e) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  void UpdateVisuals();

  Ref<RectTransform> handle_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  Vec2 grabOffset_{};
  bool dragging_ = false;
};

}  // namespace engine
