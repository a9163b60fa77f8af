/*
 * Derives a sorting order from a reference canvas and hands it to a nested canvas or to particle
 * systems. The reference is read only when Apply runs, so a later change of its order shows at the
 * next Apply.
 */
#include "game/ui/widgets/OrderInView.h"

int OrderInView::Order() const {
  const engine::Canvas* reference = canvas.Get();
  // The search starts at the parent, so a canvas on this object is not its own reference.
  if (!reference)
    if (const engine::GameObject* parent = gameObject().parent()) reference = parent->GetComponentInParent<engine::Canvas>();
  return (reference ? reference->sortingOrder() : 0) + orderInView;
}

void CanvasOrderInView::Start() {
  nowCanvas = gameObject().GetComponent<engine::Canvas>();
  if (!nowCanvas) return;
  nowCanvas->SetOverrideSorting(true);
  Apply();
}

void CanvasOrderInView::OnEnable() {
  if (IsSetOrder) Apply();
}

void CanvasOrderInView::Apply() {
  if (nowCanvas) nowCanvas->SetSortingOrder(Order());
}

const std::vector<engine::Ref<engine::ParticleSystem>>& EffectOrderInView::Eft() {
  if (!found) {
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (auto* ps : systems) eft.emplace_back(ps);
    // A flag rather than an empty-list test, so a subtree without effects is searched only once;
    // effects added later are not picked up.
    found = true;
  }
  return eft;
}

void EffectOrderInView::Apply() {
  const int order = Order();
  for (const auto& ps : Eft())
    if (ps) ps->SetSortingOrder(order);
}
