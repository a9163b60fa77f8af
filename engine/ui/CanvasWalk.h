#pragma once
// Visits the graphics of one canvas batch in drawing order (parents before children,
// siblings in order), skipping nested canvases that draw on their own, with the
// group alpha, the clip rectangle (screen pixels) and whether raycasts are blocked.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiWalkState {
  float alpha = 1;
  bool raycasts = true;
  bool clipped = false;
  UiRect clip{};
};

namespace detail {

inline void ApplyNode(const GameObject& g, UiWalkState& st) {
  for (const auto& c : g.components()) {
    if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->enabled()) {
      if (cg->ignoreParentGroups) {
        st.alpha = cg->alpha;
        st.raycasts = cg->blocksRaycasts;
      } else {
        st.alpha *= cg->alpha;
        st.raycasts = st.raycasts && cg->blocksRaycasts;
      }
    } else if (auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->enabled()) {
      if (auto* rt = g.GetComponent<RectTransform>()) {
        const UiRect r = rt->WorldRect();
        st.clip = st.clipped ? st.clip.Intersect(r) : r;
        st.clipped = true;
      }
    }
  }
}

template <class Visit>
void WalkNode(GameObject& g, UiWalkState st, bool batchRoot, Visit& visit) {
  if (!g.activeSelf() || g.isDestroyPending()) return;
  if (!batchRoot)
    if (auto* c = g.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
  ApplyNode(g, st);
  for (const auto& c : g.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled()) visit(*gr, st);
  for (const auto& ch : g.children()) WalkNode(*ch, st, false, visit);
}

}  // namespace detail

template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  // Groups and masks above a nested canvas still apply to it.
  UiWalkState st;
  GameObject* chain[64];
  int n = 0;
  for (GameObject* g = root.parent(); g && n < 64; g = g->parent()) chain[n++] = g;
  while (n > 0) detail::ApplyNode(*chain[--n], st);
  detail::WalkNode(root, st, true, visit);
}

}  // namespace engine
