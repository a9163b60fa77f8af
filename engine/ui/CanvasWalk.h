#pragma once
// Visits the graphics of one canvas batch in drawing order (parents before children,
// siblings in order), skipping nested canvases that draw on their own, with the
// group alpha, the clip rectangle (screen pixels) and whether raycasts are blocked.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNodes.h"

namespace engine {

struct UiWalkState {
  float alpha = 1;
  bool raycasts = true;
  bool clipped = false;
  UiRect clip{};
};

namespace detail {

inline void ApplyNode(const GameObject& g, const UiNode* n, UiWalkState& st) {
  if (!n) return;
  if (const CanvasGroup* cg = n->group; cg && cg->enabled()) {
    if (cg->ignoreParentGroups) {
      st.alpha = cg->alpha;
      st.raycasts = cg->blocksRaycasts;
    } else {
      st.alpha *= cg->alpha;
      st.raycasts = st.raycasts && cg->blocksRaycasts;
    }
  }
  if (const RectMask2D* m = n->mask; m && m->enabled())
    if (auto* rt = g.GetComponent<RectTransform>()) {
      const UiRect r = rt->WorldRect();
      st.clip = st.clipped ? st.clip.Intersect(r) : r;
      st.clipped = true;
    }
}

template <class Visit>
void WalkNode(GameObject& g, UiWalkState st, bool batchRoot, Visit& visit) {
  if (!g.activeSelf() || g.isDestroyPending()) return;
  const UiNode* n = UiNodes::Find(g);
  if (n) {
    if (!batchRoot && n->canvas && n->canvas->enabled() && n->canvas->overrideSorting()) return;
    ApplyNode(g, n, st);
    for (Graphic* gr : n->graphics)
      if (gr->enabled()) visit(*gr, st);
  }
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
  while (n > 0) {
    const GameObject& g = *chain[--n];
    detail::ApplyNode(g, UiNodes::Find(g), st);
  }
  detail::WalkNode(root, st, true, visit);
}

}  // namespace engine
