/*
 * Keeps a value and a size, both held to 0..1, and shows them by setting the handle's anchors
 * inside its parent, the sliding area. A setter stores its value and then calls UpdateVisuals;
 * only SetValue also fires the event, and a drag goes through it. A scroll view writes back with
 * SetValueWithoutNotify, so no event returns.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  s = Clamp01(s);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rt) {
  handle_ = rt;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_.Get();
  if (!h) return;
  // Value 0.5 with size 0.2 starts at 0.4 and ends at 0.6; the handle can travel only the part it
  // does not cover.
  const float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
  Vec2 amin{0, 0}, amax{1, 1};
  if (axis() == 0) {
    amin.x = start;
    amax.x = start + size_;
  } else {
    amin.y = start;
    amax.y = start + size_;
  }
  h->SetAnchors(amin, amax);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  RectTransform* h = handle_.Get();
  RectTransform* area = h ? h->parentRect() : nullptr;
  dragging_ = false;
  if (!area || !interactable || !CanvasGroup::GroupsAllowInteraction(gameObject())) return;
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local)) return;
  // Keep the point of the handle that was grabbed under the finger; a grab beside
  // the handle moves its centre to the finger.
  Vec2 hl;
  grabOffset_ = {};
  if (RectTransform::ScreenPointToLocalPointInRectangle(*h, e.position, nullptr, hl) && h->rect().Contains(hl))
    grabOffset_ = hl - h->rect().center();
  dragging_ = true;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  RectTransform* h = handle_.Get();
  RectTransform* area = h ? h->parentRect() : nullptr;
  if (!dragging_ || !area) return;
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local)) return;
  const UiRect r = area->rect();
  const Vec2 p = local - grabOffset_;
  const int a = axis();
  const float len = (a == 0 ? r.width : r.height) * (1 - size_);
  // A handle that fills the area has nowhere to go, and the division below needs a length above 0.
  if (len <= 0) return;
  const float handleHalf = (a == 0 ? r.width : r.height) * size_ * 0.5f;
  // The reverse of UpdateVisuals: in an area 100 wide with size 0.2, a finger at 50 gives (50 -
  // 10) / 80 = 0.5.
  const float along = (a == 0 ? p.x - r.x : p.y - r.y) - handleHalf;
  const float v = Clamp01(along / len);
  SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine
