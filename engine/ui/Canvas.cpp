#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*> g_enabled;
std::vector<Canvas*> g_order;
bool g_orderDirty = true;
uint64_t g_sequence = 0;
Vec2 g_screen{720, 1280};
}  // namespace

void Canvas::MarkOrderDirty() { g_orderDirty = true; }

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkOrderDirty();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  MarkOrderDirty();
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const { return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_; }

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c->effectiveSortingOrder();
  return sortingOrder_;
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  sequence_ = ++g_sequence;
  fittedScreen_ = {-1, -1};
  g_enabled.push_back(this);
  MarkOrderDirty();
}

void Canvas::OnDisable() {
  std::erase(g_enabled, this);
  MarkOrderDirty();
}

void Canvas::SetScreenSize(Vec2 pixels) { g_screen = pixels; }
Vec2 Canvas::screenSize() { return g_screen; }

const std::vector<Canvas*>& Canvas::DrawOrder() {
  if (g_orderDirty) {
    g_order.clear();
    for (Canvas* c : g_enabled)
      if (c->overrideSorting_ || c->isRootCanvas()) g_order.push_back(c);
    std::sort(g_order.begin(), g_order.end(), [](const Canvas* a, const Canvas* b) {
      if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
      return a->sequence_ < b->sequence_;
    });
    g_orderDirty = false;
  }
  return g_order;
}

void Canvas::FitToScreen() {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ComputeScale(g_screen) : 1.0f;
  if (g_screen == fittedScreen_ && scale == scaleFactor_) return;
  fittedScreen_ = g_screen;
  scaleFactor_ = scale;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(g_screen / scale);
  Transform& t = transform();
  const Transform* parent = t.parent();
  const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
  t.SetLocalScale({ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, 1});
  t.SetRotation(0);
  t.SetPosition({g_screen.x * 0.5f, g_screen.y * 0.5f, 0});
}

void Canvas::UpdateCanvases() {
  // Re-parenting can turn a root canvas into a nested one; the list is short.
  MarkOrderDirty();
  for (Canvas* c : g_enabled)
    if (c->isRootCanvas()) c->FitToScreen();
  Layout::RebuildDirty();
}

}  // namespace engine
