/*
 * Stacks children in a row or column, and fits an object's size to its own content. Calculating
 * stores the group's totals per axis and placing reads them to share out the space, so the two
 * must run in that order for the same axis. Both refill the children_ scratch list. Enabled groups
 * are also listed globally and polled for child changes by comparing a stored signature. The
 * fitter goes through the same rebuild queue and takes its size from Layout::GetSizes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Holds raw pointers, so both OnDisable and the destructor remove the group; erasing twice is
// harmless.
std::vector<HorizontalOrVerticalLayoutGroup*> g_groups;
}

RectTransform* HorizontalOrVerticalLayoutGroup::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() { std::erase(g_groups, this); }

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  g_groups.push_back(this);
  // Recorded now so the next poll does not see the existing children as a change.
  childSignature_ = ChildSignature();
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::OnDisable() {
  std::erase(g_groups, this);
  if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}

void HorizontalOrVerticalLayoutGroup::SetDirty() {
  if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}

uint64_t HorizontalOrVerticalLayoutGroup::ChildSignature() const {
  uint64_t h = 1469598103934665603ull;
  for (const auto& ch : gameObject().children()) {
    const auto v = reinterpret_cast<uintptr_t>(ch.get()) ^ (ch->activeSelf() ? 1u : 0u);
    // Multiplying after each xor makes order count, so reordering children alters the value as
    // well as adding, removing or toggling one.
    h = (h ^ v) * 1099511628211ull;
  }
  return h;
}

void HorizontalOrVerticalLayoutGroup::CheckAllChildren() {
  for (auto* g : g_groups) {
    const uint64_t sig = g->ChildSignature();
    if (sig != g->childSignature_) {
      g->childSignature_ = sig;
      g->SetDirty();
    }
  }
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = Layout::GetSizes(child, axis);
  } else {
    const float size = axis == 0 ? child.rect().width : child.rect().height;
    // An uncontrolled child offers its current size as both minimum and preferred, so its slot
    // does not shrink when space is short.
    s = {size, size, 0};
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Layout::GetLayoutChildren(*rt, children_);
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // True for a column's vertical axis and a row's horizontal one; sizes add up along it, while
  // across it the largest counts.
  const bool along = (axis == 1) == vertical_;
  LayoutSizes total;
  for (RectTransform* c : children_) {
    const LayoutSizes s = ChildSizes(*c, axis);
    if (along) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (along && children_.size() > 1) {
    // Three children preferring 40 with spacing 10 and padding 5 on both sides total 120 + 20 + 10
    // = 150.
    const float gaps = spacing * static_cast<float>(children_.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += pad;
  total.preferred += pad;
  sizes_[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Layout::GetLayoutChildren(*rt, children_);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float size = axis == 0 ? rt->rect().width : rt->rect().height;
  const float startPad = axis == 0 ? padding.left : padding.top;
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // Share of free space that goes before the children: 0 left/top, 1 right/bottom.
  const float align = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
  const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
  const bool along = (axis == 1) == vertical_;

  auto place = [&](RectTransform& c, float pos, float slot) {
    if (control) {
      c.SetInsetAndSizeFromParentEdge(edge, pos, slot);
    } else {
      const float actual = axis == 0 ? c.rect().width : c.rect().height;
      // Centred in an 80 wide slot, a child 50 wide keeps its size and shifts by 15.
      c.SetInsetAndSizeFromParentEdge(edge, pos + (slot - actual) * align, actual);
    }
  };

  if (!along) {
    const float inner = size - pad;
    for (RectTransform* c : children_) {
      const LayoutSizes s = ChildSizes(*c, axis);
      const float want = s.flexible > 0 ? inner : s.preferred;
      // The minimum wins over the space available: inner 100, preferred 140 and minimum 120 give
      // 120, which overhangs the padded area.
      const float slot = control ? std::max(s.min, std::min(inner, want))
                                 : (axis == 0 ? c->rect().width : c->rect().height);
      const float pos = startPad + (inner - slot) * align;
      c->SetInsetAndSizeFromParentEdge(edge, pos, slot);
    }
    return;
  }

  const LayoutSizes total = sizes_[axis];
  float pos = startPad;
  float minToPref = 1;  // 1: everyone gets the preferred size
  float perFlexible = 0;
  if (size < total.preferred) {
    // Size 130 between minimum 100 and preferred 200 gives 0.3, so a child with 20 and 60 gets 32.
    // Equal totals avoid a division by zero and use the minimum.
    minToPref = total.preferred > total.min ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                                            : 0.0f;
  } else if (total.flexible > 0) {
    // With 100 spare and a flexible total of 4, each flexible unit adds 25.
    perFlexible = (size - total.preferred) / total.flexible;
  } else {
    pos += (size - total.preferred) * align;
  }
  for (RectTransform* c : children_) {
    const LayoutSizes s = ChildSizes(*c, axis);
    const float slot = Lerp(s.min, s.preferred, minToPref) + s.flexible * perFlexible;
    place(*c, pos, slot);
    pos += slot + spacing;
  }
}

void ContentSizeFitter::OnEnable() { SetDirty(); }
void ContentSizeFitter::OnDisable() { SetDirty(); }
void ContentSizeFitter::SetDirty() {
  if (auto* rt = gameObject().GetComponent<RectTransform>()) Layout::MarkForRebuild(*rt);
}

void ContentSizeFitter::SetLayoutAxis(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const LayoutSizes s = Layout::GetSizes(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                mode == FitMode::MinSize ? s.min : s.preferred);
}

}  // namespace engine
