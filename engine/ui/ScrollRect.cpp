/*
 * Moves a content rectangle inside a viewport. The drag handlers turn pointer points into a
 * content position, measured from where the drag began; LateUpdate then does the rest of the
 * frame's work: pull-back, fling, velocity sampling, and the report to scrollbars and listeners
 * when the position changed. The limits are worked out from contentBounds_ and viewBounds_, both
 * in viewport space, so UpdateBounds has to run after a move or layout change and before
 * CalculateOffset is asked. Scrollbars feed back through SetNormalizedPosition, with updatingBars_
 * stopping the loop.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/math/SmoothDamp.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Stretching past the edge gets harder the further it goes, never beyond the view size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // For a view of 100, a pull of 100 gives k = 1 - 1 / 1.55, about 0.35, so the content goes some
  // 35 units past the edge.
  const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  if (!ownRect_) ownRect_ = gameObject().GetComponent<RectTransform>();
  return ownRect_.Get();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  hBar_ = s;
  if (!s) return;
  // No listener is removed when another bar is set, so each checks that its own bar is still the
  // current one.
  s->onValueChanged.AddListener([self = Ref<ScrollRect>(this), bar = Ref<Scrollbar>(s)](float v) {
    if (self && self->hBar_ == bar) self->OnScrollbarValue(0, v);
  });
  UpdateBounds();
  UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  vBar_ = s;
  if (!s) return;
  s->onValueChanged.AddListener([self = Ref<ScrollRect>(this), bar = Ref<Scrollbar>(s)](float v) {
    if (self && self->vBar_ == bar) self->OnScrollbarValue(1, v);
  });
  UpdateBounds();
  UpdateScrollbars();
}

void ScrollRect::OnScrollbarValue(int axis, float value) {
  if (updatingBars_) return;
  SetNormalizedPosition(value, axis);
}

bool ScrollRect::Interactable() const { return CanvasGroup::GroupsAllowInteraction(gameObject()); }

// Forgets the previous position, so the first frame samples no velocity across the pause and
// reports the position once.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  RectTransform* c = content_.Get();
  if (!view) return;
  viewBounds_ = view->rect();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // The corners go through world space, so a scaled or rotated content still yields its extent in
  // viewport units.
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  const Transform& vt = view->transform();
  Vec2 lo{}, hi{};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = vt.InverseTransformPoint(corners[i]);
    if (i == 0) lo = hi = {p.x, p.y};
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  UiRect cb = UiRect::MinMax(lo, hi);
  // Content smaller than the view rests at the side its pivot names.
  const Vec2 pivot = c->pivot();
  // Example: content 60 wide in a view of 100. Pivot 0 keeps x and widens to the right; pivot 1
  // moves x 40 to the left. Padded like this, the bounds are at least as large as the view, so at
  // most one side can show a gap.
  if (cb.width < viewBounds_.width) {
    cb.x -= (viewBounds_.width - cb.width) * pivot.x;
    cb.width = viewBounds_.width;
  }
  if (cb.height < viewBounds_.height) {
    cb.y -= (viewBounds_.height - cb.height) * pivot.y;
    cb.height = viewBounds_.height;
  }
  contentBounds_ = cb;
}

UiRect ScrollRect::contentBounds() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return contentBounds_;
}

UiRect ScrollRect::viewBounds() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return viewBounds_;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Vec2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
  if (horizontal) {
    // With the view at 0..100 and content at 20..220, the left gap gives -20.
    if (min.x > viewBounds_.xMin()) offset.x = viewBounds_.xMin() - min.x;
    else if (max.x < viewBounds_.xMax()) offset.x = viewBounds_.xMax() - max.x;
  }
  if (vertical) {
    if (max.y < viewBounds_.yMax()) offset.y = viewBounds_.yMax() - max.y;
    else if (min.y > viewBounds_.yMin()) offset.y = viewBounds_.yMin() - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  const Vec2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position == cur) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

float ScrollRect::horizontalNormalizedPosition() const {
  // contentBounds() also refreshes viewBounds_, so it must come first.
  const UiRect cb = contentBounds(), vb = viewBounds_;
  if (cb.width <= vb.width + 0.001f) return vb.xMin() > cb.xMin() ? 1.0f : 0.0f;
  return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  const UiRect cb = contentBounds(), vb = viewBounds_;
  if (cb.height <= vb.height + 0.001f) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
  return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  UpdateBounds();
  // With the view at 0..100 and content 300 wide, 200 are hidden; a value of 0.25 puts the
  // content's left edge at -50. The value is not clamped.
  const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  const float wantMin = At(viewBounds_.min(), axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  const float move = wantMin - At(contentBounds_.min(), axis);
  if (std::fabs(move) <= 0.001f) return;
  At(pos, axis) += move;
  c->SetAnchoredPosition(pos);
  At(velocity_, axis) = 0;
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!c || !Interactable() || !isActiveAndEnabled()) return;
  UpdateBounds();
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*viewport(), e.position, nullptr, local)) return;
  pointerStart_ = local;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!dragging_ || !c || !Interactable()) return;
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*viewport(), e.position, nullptr, local)) return;
  UpdateBounds();
  // Worked out from the start of the drag and not from the last event, so rounding does not add
  // up.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    // The position now sits at the edge; taking off the rubber share, which has the offset's sign,
    // lets it go past again.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

// velocity_ is left as sampled, and LateUpdate carries it on as the fling.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  // Layout may resize the content, so it runs before the bounds are measured.
  Layout::RebuildDirty();
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        At(pos, axis) = SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      const Vec2 clamp = CalculateOffset(pos - c->anchoredPosition());
      pos = pos + clamp;
      // Hitting the edge ends the fling there.
      if (clamp.x != 0) velocity_.x = 0;
      if (clamp.y != 0) velocity_.y = 0;
    }
    SetContentAnchoredPosition(pos);
  }
  const Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    const Vec2 fresh = (now - prevPosition_) / dt;
    // Blends towards the newest speed: a 0.02 s frame counts for 0.2, frames of 0.1 s or more
    // replace the old value.
    const float t = std::min(1.0f, dt * 10);
    velocity_ = {Lerp(velocity_.x, fresh.x, t), Lerp(velocity_.y, fresh.y, t)};
  }
  if (!hasPrev_ || now != prevPosition_) {
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
  }
  prevPosition_ = now;
  hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars() {
  updatingBars_ = true;
  const Vec2 offset = CalculateOffset({});
  if (Scrollbar* b = hBar_.Get()) {
    const float cw = contentBounds_.width;
    // View 100 and content 400 give a handle of 0.25; stretched 20 past the edge it shrinks to
    // 0.2.
    b->SetSize(cw > 0 ? Clamp01((viewBounds_.width - std::fabs(offset.x)) / cw) : 1);
    b->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* b = vBar_.Get()) {
    const float ch = contentBounds_.height;
    b->SetSize(ch > 0 ? Clamp01((viewBounds_.height - std::fabs(offset.y)) / ch) : 1);
    b->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
}

}  // namespace engine
