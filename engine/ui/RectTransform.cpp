/*
 * Computes a UI rectangle and its local position from anchors, pivot, size delta and anchored
 * position, on demand. Getters and setters go through Validate, which first brings the ancestors
 * up to date and recomputes when this object is dirty or its parent's version differs; parents
 * never notify children. Positions written straight to the Transform are noticed by comparison
 * with the last written value and folded back into the anchored position. Changes of shape also
 * queue a layout rebuild, while plain moves do not.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {
// Shared by all rectangles, so no two computed versions are equal. Counting starts at 1, which
// leaves 0 to mean not yet computed.
uint64_t g_rectVersion = 0;
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* p = gameObject().parent();
  // Looks again when the parent object changes, and also while the parent has no rectangle, since
  // one may be added later.
  if (p != parentObject_ || (p && !parentRect_)) {
    parentObject_ = p;
    parentRect_ = p ? p->GetComponent<RectTransform>() : nullptr;
  }
  return parentRect_.Get();
}

void RectTransform::SyncAnchoredFromTransform() const {
  if (!placed_) return;
  const Vec3 lp = gameObject().transform().localPosition();
  // Local position is anchored position plus reference point. If the reference is at x 50 and
  // other code moves the object to x 70, the anchored x becomes 20.
  if (lp.x != lastWritten_.x || lp.y != lastWritten_.y) {
    anchoredPos_ = Vec2{lp.x, lp.y} - anchorRef_;
    lastWritten_ = {lp.x, lp.y};
  }
}

void RectTransform::Validate() const {
  const RectTransform* p = parentRect();
  if (p) p->Validate();
  const bool parentChanged = p != parentUsed_ || (p && p->version_ != parentVersionUsed_);
  if (!dirty_ && !parentChanged) {
    SyncAnchoredFromTransform();
    return;
  }
  // A local position written since the last computation counts against the old
  // reference point; after a re-parent the new one keeps the object where it is.
  Vec2 ref{};
  Vec2 size = sizeDelta_;
  if (p) {
    // With a parent 400 wide starting at x -200, anchors 0.25 to 0.75, size delta -20 and pivot
    // 0.5, the width is 200 - 20 = 180 and the reference x is -200 + 400 * 0.5 = 0.
    const UiRect pr = p->rect_;
    size = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    ref = {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
           pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
  }
  if (placed_) {
    const Vec3 lp = gameObject().transform().localPosition();
    if (lp.x != lastWritten_.x || lp.y != lastWritten_.y)
      anchoredPos_ = Vec2{lp.x, lp.y} - (parentChanged ? ref : anchorRef_);
  }
  // The rectangle is relative to the pivot, which is the local origin: width 180 with pivot 0.5
  // starts at x -90.
  const UiRect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // The version moves only when the rectangle does, so shifting an object does not make its
  // children recompute; they follow through the Transform.
  if (r != rect_ || version_ == 0) version_ = ++g_rectVersion;
  rect_ = r;
  anchorRef_ = ref;
  hasParent_ = p != nullptr;
  parentUsed_ = p;
  parentVersionUsed_ = p ? p->version_ : 0;
  dirty_ = false;
  // The top of a UI tree (a root canvas) is placed by its owner, not by anchors.
  if (p) {
    Transform& t = gameObject().transform();
    const Vec3 lp = t.localPosition();
    const Vec2 want = anchoredPos_ + ref;
    t.SetLocalPosition({want.x, want.y, lp.z});
    lastWritten_ = want;
    placed_ = true;
  }
}

void RectTransform::Changed() {
  GameObject::NoteWatchedChange();
  Validate();  // settle the anchored position before the inputs move
  dirty_ = true;
  Validate();
  // Layout sets sizes itself while rebuilding; without this check it would queue the trees it is
  // working on again.
  if (!Layout::IsRebuilding()) Layout::MarkForRebuild(*this);
}

Vec2 RectTransform::anchoredPosition() const {
  Validate();
  return anchoredPos_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  // Validating before the write folds in any direct move of the Transform while the old anchors
  // still apply. The other shape setters do the same.
  Validate();
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  Validate();
  anchorMax_ = v;
  Changed();
}
// Writes both anchors before one recomputation, so no rectangle is computed from a half-changed
// pair.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Validate();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  Validate();
  pivot_ = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  Validate();
  sizeDelta_ = v;
  Changed();
}
// Skips Changed because a move leaves the rectangle's size alone and needs no layout.
void RectTransform::SetAnchoredPosition(Vec2 v) {
  Validate();
  if (v == anchoredPos_ && placed_ == hasParent_) return;
  anchoredPos_ = v;
  dirty_ = true;
  Validate();
}

Vec2 RectTransform::offsetMin() const {
  const Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
  const Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves one corner and keeps the opposite one. Raising the minimum from -40 to -20 in that example
// shrinks the size delta to 80 and shifts the position to 20, so the maximum stays at 60.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 off = v - offsetMin();
  const Vec2 ap = anchoredPosition();
  SetSizeDelta({sizeDelta_.x - off.x, sizeDelta_.y - off.y});
  SetAnchoredPosition({ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)});
}
void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 off = v - offsetMax();
  const Vec2 ap = anchoredPosition();
  SetSizeDelta({sizeDelta_.x + off.x, sizeDelta_.y + off.y});
  SetAnchoredPosition({ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y});
}
void RectTransform::StretchToParent() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const RectTransform* p = parentRect();
  const Vec2 parentSize = p ? p->rect().size() : Vec2{};
  Vec2 sd = sizeDelta_;
  // Under stretched anchors the delta is the difference from the anchored span: 300 wanted in a
  // 400 parent with anchors 0 to 1 gives -100. Without a parent the span is 0.
  if (i == 0) sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;  // anchored at 1 on the axis
  const float a = far ? 1.0f : 0.0f;
  Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
  // Read before the anchors change, so the axis not being set keeps its anchored position.
  Vec2 ap = anchoredPosition();
  if (horizontal) {
    amin.x = amax.x = a;
    sd.x = size;
    // From the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the right side 10
    // units inside the parent.
    ap.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    amin.y = amax.y = a;
    sd.y = size;
    ap.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  SetAnchors(amin, amax);
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
}

UiRect RectTransform::rect() const {
  Validate();
  return rect_;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  // Calling rect() also settles the local position, so it has to come before the points are
  // transformed.
  const UiRect r = rect();
  const Transform& t = gameObject().transform();
  out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

// Axis-aligned bounds of the corners, so a rotated rectangle yields a larger one: a 100-unit
// square turned by 45 degrees gives about 141.
UiRect RectTransform::WorldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  Vec2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vec3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return UiRect::MinMax(lo, hi);
}

Vec2 RectTransform::ScreenCenter() const {
  const Vec2 c = rect().center();
  const Vec3 w = gameObject().transform().TransformPoint({c.x, c.y, 0});
  return Canvas::UiWorldToScreen({w.x, w.y});
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera*,
                                                       Vec2& local) {
  rect.Validate();
  const Transform& t = rect.gameObject().transform();
  const Vec3 s = t.lossyScale();
  // A zero scale cannot be inverted, so the call fails and leaves local unwritten.
  if (s.x == 0 || s.y == 0) return false;
  const Vec2 ui = Canvas::ScreenToUiWorld(screen);
  const Vec3 p = t.InverseTransformPoint({ui.x, ui.y, 0});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
  Vec2 local;
  // The order matters: local holds a usable point only when the conversion succeeded.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

GameObject& AddRectChild(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                         Vec2 position, Vec2 pivot) {
  auto object = GameObject::CreateDetached(std::move(name));
  auto& rt = object->AddComponent<RectTransform>();
  // Everything is set while the object is detached and so not yet placed, which keeps the given
  // position intact until the first validation under the parent applies it.
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return parent.AddChild(std::move(object));
}

}  // namespace engine
