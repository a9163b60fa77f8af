/*
 * Sizes root canvases to the screen, orders the canvases that draw on their own, and records each
 * one's UI tree into a list of operations it can replay. The first draw of a frame fits the roots
 * and runs pending layout for all canvases. Each draw then either replays its kept operations or
 * walks the tree again and remembers the inputs that recording depended on. Enabled canvases sit
 * in a shared list, from which the sorted order is rebuilt only when marked dirty.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/base/RunWide.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNodes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*> g_enabled;
std::vector<Canvas*> g_order;
bool g_orderDirty = true;
uint64_t g_sequence = 0;
int64_t g_updatedFrame = -1;
// A new run counts frames from 0 again: its first frame must update the canvases.
[[maybe_unused]] const bool kUpdatedFrameReset = EnrolReset([] { g_updatedFrame = -1; });

Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

void Canvas::MarkOrderDirty() { g_orderDirty = true; }

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkOrderDirty();
  GameObject::NoteWatchedChange();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  MarkOrderDirty();
  GameObject::NoteWatchedChange();
}

namespace {
Canvas* CanvasOn(const GameObject& g) {
  const UiNode* n = UiNodes::Find(g);
  return n && n->canvas && n->canvas->enabled() ? n->canvas : nullptr;
}
}  // namespace

// Disabled canvases above do not count, so a canvas whose only canvas ancestors are disabled is a
// root.
bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (CanvasOn(*g)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = CanvasOn(*g)) root = c;
  return root;
}

float Canvas::scaleFactor() const { return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_; }

// Recurses through the nearest enabled canvas above until one overrides sorting or is a root:
// under a canvas overriding at 5, a plain nested canvas reports 5 whatever its own order says.
int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = CanvasOn(*g)) return c->effectiveSortingOrder();
  return sortingOrder_;
}

void Canvas::Awake() {
  // What this canvas draws moves with its object and every one above it.
  for (GameObject* g = &gameObject(); g; g = g->parent()) g->Watch();
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

void Canvas::OnEnable() {
  // Taken anew on each enable, so a canvas switched off and on again goes behind others of equal
  // order.
  sequence_ = ++g_sequence;
  // No real screen has this size, so the next fit cannot take its early return.
  fittedScreen_ = {-1, -1};
  g_enabled.push_back(this);
  RenderStage::AddDrawSource(this);
  MarkOrderDirty();
}

void Canvas::OnDisable() {
  std::erase(g_enabled, this);
  RenderStage::RemoveDrawSource(this);
  MarkOrderDirty();
}

Canvas::~Canvas() {
  // The node entry exists only if Awake ran.
  if (registered_) UiNodes::Remove(gameObject(), this);
  std::erase(g_enabled, this);
  RenderStage::RemoveDrawSource(this);
  MarkOrderDirty();
}


// The flip is its own inverse: at a height of 1280, y 100 becomes 1180 and 1180 becomes 100 again.
Vec2 Canvas::ScreenToUiWorld(Vec2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }
Vec2 Canvas::UiWorldToScreen(Vec2 ui) { return {ui.x, static_cast<float>(Screen::height()) - ui.y}; }

const std::vector<Canvas*>& Canvas::DrawOrder() {
  if (g_orderDirty) {
    g_order.clear();
    for (Canvas* c : g_enabled)
      if (c->overrideSorting_ || c->isRootCanvas()) g_order.push_back(c);
    // std::sort does not keep the order of equals, so the enable sequence must settle ties.
    std::sort(g_order.begin(), g_order.end(), [](const Canvas* a, const Canvas* b) {
      if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
      return a->sequence_ < b->sequence_;
    });
    g_orderDirty = false;
  }
  return g_order;
}

void Canvas::FitToScreen() {
  const Vec2 screen = ScreenSize();
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ComputeScale(screen) : 1.0f;
  if (screen == fittedScreen_ && scale == scaleFactor_) return;
  fittedScreen_ = screen;
  scaleFactor_ = scale;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  rt->SetPivot({0.5f, 0.5f});
  // At scale 2 a 1440x2560 screen gives a canvas of 720x1280 units, centred at (720, 1280).
  rt->SetSizeDelta(screen / scale);
  Transform& t = transform();
  const Transform* parent = t.parent();
  const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
  // Dividing by the parent's scale cancels it, so one unit covers `scale` pixels on screen. An
  // axis the parent scales to 0 cannot be cancelled and takes the plain scale.
  t.SetLocalScale({ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, 1});
  t.SetRotation(0);
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

namespace {
Canvas::KeptDrawsCheck g_keptDrawsCheck;
}  // namespace

void Canvas::SetKeptDrawsCheck(KeptDrawsCheck check) { g_keptDrawsCheck = std::move(check); }

// Starts from an empty list, so the same storage can be recorded into again and again.
size_t Canvas::Record(UiDrawOps& out, float scale) {
  out.Clear();
  UiDrawList list(&out, scale);
  WalkCanvas(*this, [&](Graphic& g, const UiWalkState& st) {
    list.SetClip(st.clipped, st.clip);
    g.Draw(list, st.alpha);
  });
  list.SetClip(false, {});
  return list.quadCount();
}

bool Canvas::KeptStillHolds(Vec2 screen, float scale) const {
  // The stored group and image pointers are read only once these checks pass.
  if (!kept_.valid || kept_.changes != GameObject::WatchedChanges() || kept_.screen != screen || kept_.scale != scale)
    return false;
  // Values written straight into fields, which no change counter sees.
  for (const auto& [group, alpha] : kept_.groups)
    if (group->alpha != alpha) return false;
  for (const auto& [image, uv] : kept_.rawImages)
    if (!(image->uvRect == uv)) return false;
  return true;
}

void Canvas::RememberInputs(Vec2 screen, float scale) {
  // Alphas and source rectangles are copied as values beside their pointers, since KeptStillHolds
  // compares each copy with the live field.
  kept_.valid = true;
  kept_.changes = GameObject::WatchedChanges();
  kept_.screen = screen;
  kept_.scale = scale;
  kept_.groups.clear();
  kept_.rawImages.clear();
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (const CanvasGroup* group = g->GetComponent<CanvasGroup>()) kept_.groups.emplace_back(group, group->alpha);
  foundGroups_.clear();
  gameObject().GetComponentsInChildren(foundGroups_, true);
  for (const CanvasGroup* group : foundGroups_) kept_.groups.emplace_back(group, group->alpha);
  foundImages_.clear();
  gameObject().GetComponentsInChildren(foundImages_, true);
  for (const RawImage* image : foundImages_) kept_.rawImages.emplace_back(image, image->uvRect);
}

void Canvas::Draw(Renderer& renderer) {
  // Reset before the early return, so a nested canvas drawn with its parent reports no quads of
  // its own.
  lastQuadCount_ = 0;
  lastDrawKept_ = false;
  if (!overrideSorting_ && !isRootCanvas()) return;  // drawn with its parent
  // Once a frame, before the first canvas draws.
  const int64_t frame = Engine::HasCurrent() ? Time::frameCount() : -1;
  // Without a current engine the frame is -1, and every draw updates the canvases rather than one
  // per frame.
  if (frame != g_updatedFrame || frame < 0) {
    UpdateCanvases();
    g_updatedFrame = frame;
  }
  // Read after the update, which may have refitted the root and changed its scale.
  const float scale = scaleFactor();
  const Vec2 screen = ScreenSize();
  if (KeptStillHolds(screen, scale)) {
    lastDrawKept_ = true;
    // The fresh recording serves only the comparison: the kept operations are still the ones
    // replayed.
    if (g_keptDrawsCheck) {
      UiDrawOps fresh;
      Record(fresh, scale);
      if (!(fresh == kept_.ops)) g_keptDrawsCheck(gameObject().name());
    }
  } else {
    kept_.quads = Record(kept_.ops, scale);
    // After drawing: a label rasterised on its first draw is part of what is kept.
    RememberInputs(screen, scale);
  }
  kept_.ops.Replay(renderer);
  lastQuadCount_ = kept_.quads;
}

void Canvas::UpdateCanvases() {
  // Re-parenting can turn a root canvas into a nested one; the list is short.
  MarkOrderDirty();
  // Roots are fitted before layout runs, so layout works from the new canvas sizes. Nested
  // canvases are not fitted; scaleFactor() gives them their root's scale.
  for (Canvas* c : g_enabled)
    if (c->isRootCanvas()) c->FitToScreen();
  Layout::RebuildDirty();
}

}  // namespace engine
