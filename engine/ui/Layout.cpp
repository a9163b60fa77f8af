/*
 * Collects layout trees that need work and lays each out one axis at a time. Marking a rectangle
 * climbs to the topmost connected group and queues that root once; RebuildDirty first lets groups
 * notice child changes, then runs the queued roots. For each axis, sizes are gathered from the
 * leaves up and applied from the root down. The horizontal axis finishes before the vertical one
 * starts, because a wrapped label's height depends on its final width.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

std::vector<Ref<RectTransform>> g_queue;
std::vector<Ref<RectTransform>> g_work;
// While set, MarkForRebuild ignores requests, so changes made by layout itself do not queue
// another round.
bool g_rebuilding = false;

bool Live(const Component* c) {
  const Behaviour* b = c->AsBehaviour();
  return !b || b->isActiveAndEnabled();
}

template <class T>
T* Enabled(const GameObject& g) {
  T* t = g.GetComponent<T>();
  return t && t->isActiveAndEnabled() ? t : nullptr;
}

bool IsController(const GameObject& g) {
  return Enabled<HorizontalOrVerticalLayoutGroup>(g) || Enabled<ContentSizeFitter>(g);
}

// Children go first, so that a nested group has its totals ready when the group above adds them
// up.
void CalcPass(RectTransform& rt, int axis) {
  const GameObject& g = rt.gameObject();
  for (const auto& ch : g.children())
    if (ch->activeSelf())
      if (auto* c = ch->GetComponent<RectTransform>()) CalcPass(*c, axis);
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(g)) group->CalculateLayoutInput(axis);
}

void SetPass(RectTransform& rt, int axis) {
  const GameObject& g = rt.gameObject();
  // The fitter resizes this rectangle before the group divides it among the children.
  if (auto* fitter = Enabled<ContentSizeFitter>(g)) fitter->SetLayoutAxis(axis);
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(g)) group->SetChildrenAlongAxis(axis);
  for (const auto& ch : g.children())
    if (ch->activeSelf())
      if (auto* c = ch->GetComponent<RectTransform>()) SetPass(*c, axis);
}

}  // namespace

void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }
void LayoutElement::SetDirty() {
  if (auto* rt = gameObject().GetComponent<RectTransform>()) Layout::MarkForRebuild(*rt);
}

namespace Layout {

// Takes the largest value the live sources report, then lets a LayoutElement override it. If a
// label prefers 120 while the element sets preferredWidth 80 and minWidth 100, the override gives
// 80 and the final max raises it to 100.
LayoutSizes GetSizes(const RectTransform& rt, int axis) {
  LayoutSizes out;
  const LayoutElement* element = nullptr;
  for (const auto& c : rt.gameObject().components()) {
    if (!Live(c.get())) continue;
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get())) element = e;
    if (auto* s = dynamic_cast<const ILayoutSource*>(c.get())) {
      const LayoutSizes v = s->GetLayoutSizes(axis);
      out.min = std::max(out.min, v.min);
      out.preferred = std::max(out.preferred, v.preferred);
      out.flexible = std::max(out.flexible, v.flexible);
    }
  }
  if (element) {
    const float mn = axis == 0 ? element->minWidth : element->minHeight;
    const float pr = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float fl = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (mn >= 0) out.min = mn;
    if (pr >= 0) out.preferred = pr;
    if (fl >= 0) out.flexible = fl;
  }
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

void GetLayoutChildren(const RectTransform& rt, std::vector<RectTransform*>& out) {
  out.clear();
  for (const auto& ch : rt.gameObject().children()) {
    if (!ch->activeSelf() || ch->isDestroyPending()) continue;
    auto* c = ch->GetComponent<RectTransform>();
    if (!c) continue;
    if (const auto* e = Enabled<LayoutElement>(*ch); e && e->ignoreLayout) continue;
    out.push_back(c);
  }
}

// Starts at the parent when that has an enabled group, else at the object itself if it has a group
// or fitter; with neither, the call does nothing.
void MarkForRebuild(const RectTransform& rt) {
  if (g_rebuilding) return;
  const GameObject* node = nullptr;
  const GameObject* parent = rt.gameObject().parent();
  if (parent && Enabled<HorizontalOrVerticalLayoutGroup>(*parent)) node = parent;
  else if (IsController(rt.gameObject())) node = &rt.gameObject();
  if (!node) return;
  while (node->parent() && Enabled<HorizontalOrVerticalLayoutGroup>(*node->parent())) node = node->parent();
  auto* root = node->GetComponent<RectTransform>();
  if (!root) return;
  for (const auto& q : g_queue)
    if (q == root) return;
  g_queue.emplace_back(root);
}

void ForceRebuildLayoutImmediate(RectTransform& rt) {
  const bool was = g_rebuilding;
  g_rebuilding = true;
  for (int axis = 0; axis < 2; ++axis) {
    CalcPass(rt, axis);
    SetPass(rt, axis);
  }
  // Restores the earlier value rather than false, so a nested call does not lift the outer
  // rebuild's guard.
  g_rebuilding = was;
}

void RebuildDirty() {
  HorizontalOrVerticalLayoutGroup::CheckAllChildren();
  if (g_queue.empty()) return;
  g_work.swap(g_queue);
  // Outer trees first, so an inner tree queued separately sees its final size.
  std::sort(g_work.begin(), g_work.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    auto depth = [](const Ref<RectTransform>& r) {
      int d = 0;
      if (r)
        for (const GameObject* g = &r->gameObject(); g; g = g->parent()) ++d;
      return d;
    };
    return depth(a) < depth(b);
  });
  // References may have died or gone inactive since queuing, so each is checked again.
  for (auto& r : g_work)
    if (r && r->gameObject().activeInHierarchy()) ForceRebuildLayoutImmediate(*r);
  g_work.clear();
}

bool IsRebuilding() { return g_rebuilding; }

}  // namespace Layout

}  // namespace engine
