/*
 * Shows a long list with row objects only for the part near the viewport, moving them between
 * per-template pools and the shown set as the content scrolls. UpdateListView is the centre: it
 * turns the scroll distance into a range of indices, recycles rows outside it, asks the provider
 * for missing ones and places the result. It works from sizes_, and from starts_ and total_, which
 * RebuildStarts derives from them when startsDirty_ is set. Row lengths begin as a guess and are
 * corrected once the provider delivers the row. InitListView must succeed first; after that
 * LateUpdate and the scroll view's change event drive the updates.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// The function-local static exists from the first use on, and returning a reference lets
// SetItemFactory replace it in place.
LoopListView::ItemFactory& Factory() {
  static LoopListView::ItemFactory f = [](const GameObject& tpl) { return CloneDetached(tpl); };
  return f;
}
}  // namespace

void LoopListView::SetItemFactory(ItemFactory factory) {
  // The static initialiser enrols the reset on the first call alone, however often the factory
  // changes. The reset passes null, which brings back the default cloning.
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { LoopListView::SetItemFactory(nullptr); });
  Factory() = factory ? std::move(factory) : [](const GameObject& tpl) { return CloneDetached(tpl); };
}

ScrollRect* LoopListView::scrollRect() const {
  if (!scroll_) scroll_ = gameObject().GetComponent<ScrollRect>();
  return scroll_.Get();
}

RectTransform* LoopListView::content() const {
  const ScrollRect* sr = scrollRect();
  return sr ? sr->content() : nullptr;
}

// The pointer goes into templates_, so it holds only while that vector does not grow; it grows
// only during the first InitListView. With duplicate names the first entry wins.
LoopListView::Template* LoopListView::FindTemplate(const std::string& name) {
  for (Template& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

// Length along the scroll axis without the gap; callers that need the full step add the item's
// padding_. A row without a rectangle counts as 0.
float LoopListView::ItemLength(const LoopListViewItem& item) const {
  const RectTransform* rt = item.CachedRectTransform();
  if (!rt) return 0;
  return IsVertList() ? rt->rect().height : rt->rect().width;
}

// The first successful call collects templates, anchors the content and adds the scroll listener.
// Later calls keep all that and the pooled rows, replacing just the provider, count and scroll
// state, so edits to mItemPrefabDataList or arrangement after the first call do not redo this
// set-up.
void LoopListView::InitListView(int itemTotalCount, ItemProvider provider) {
  ScrollRect* sr = scrollRect();
  RectTransform* c = content();
  if (!sr || !c) {
    log::Error("{}: a recycling list needs a scroll view with content on the same object", gameObject().name());
    return;
  }
  Canvas::UpdateCanvases();
  if (inited_) RecycleAll();
  provider_ = std::move(provider);
  if (!inited_) {
    std::vector<ItemPrefabConfig> configs = mItemPrefabDataList;
    if (configs.empty())
      for (const auto& ch : c->gameObject().children()) configs.push_back({ch->name(), 0, 0});
    for (const ItemPrefabConfig& cfg : configs) {
      Transform* t = c->transform().Find(cfg.mItemPrefabName);
      if (!t) {
        log::Error("{}: item template '{}' not found under the list's content", gameObject().name(),
                   cfg.mItemPrefabName);
        continue;
      }
      GameObject& g = t->gameObject();
      // Added to the template itself so that copies cloned from it already carry the component.
      if (!g.GetComponent<LoopListViewItem>()) g.AddComponent<LoopListViewItem>();
      Template tpl;
      tpl.object = &g;
      tpl.name = cfg.mItemPrefabName;
      tpl.padding = cfg.mPadding;
      if (const auto* rt = g.GetComponent<RectTransform>()) tpl.size = IsVertList() ? rt->rect().height : rt->rect().width;
      g.SetActive(false);
      templates_.push_back(std::move(tpl));
    }
    // The guess for rows not yet measured: a template of 80 with padding 10 gives 90. The floor of
    // 1 matters because with zero lengths all rows would start at the same spot, fall inside the
    // visible range together and be created at once.
    if (!templates_.empty()) defaultSize_ = std::max(1.0f, templates_.front().size + templates_.front().padding);
    // Rows are placed from the start edge; the content hangs from the same edge.
    const Vec2 amin = c->anchorMin(), amax = c->anchorMax(), pv = c->pivot();
    switch (arrangement) {
      case Arrangement::TopToBottom: c->SetAnchors({amin.x, 1}, {amax.x, 1}), c->SetPivot({pv.x, 1}); break;
      case Arrangement::BottomToTop: c->SetAnchors({amin.x, 0}, {amax.x, 0}), c->SetPivot({pv.x, 0}); break;
      case Arrangement::LeftToRight: c->SetAnchors({0, amin.y}, {0, amax.y}), c->SetPivot({0, pv.y}); break;
      case Arrangement::RightToLeft: c->SetAnchors({1, amin.y}, {1, amax.y}), c->SetPivot({1, pv.y}); break;
    }
    sr->vertical = IsVertList();
    sr->horizontal = !IsVertList();
    // The listener holds a Ref rather than a bare pointer, so an event that arrives after the list
    // is gone does nothing.
    sr->onValueChanged.AddListener([self = Ref<LoopListView>(this)](Vec2) {
      if (self) self->UpdateListView(false);
    });
    inited_ = true;
    for (const ItemPrefabConfig& cfg : configs)
      for (int i = 0; i < cfg.mInitCreateCount; ++i)
        if (LoopListViewItem* item = NewListViewItem(cfg.mItemPrefabName)) Recycle(*item);
  }
  count_ = std::max(0, itemTotalCount);
  sizes_.assign(static_cast<size_t>(count_), defaultSize_);
  startsDirty_ = true;
  // Forgetting the nearest row makes the nearest-changed callbacks run again for the new data,
  // even if the same index comes out.
  nearest_ = -1;
  snapTarget_ = -1;
  ApplyContentSize();
  SetScrollDistance(0);
  UpdateListView(true);
}

LoopListViewItem* LoopListView::NewListViewItem(const std::string& templateName) {
  Template* t = FindTemplate(templateName);
  if (!t || !t->object) {
    log::Error("{}: no item template named '{}'", gameObject().name(), templateName);
    return nullptr;
  }
  LoopListViewItem* item = nullptr;
  // Pool entries whose object has been destroyed come back null and are dropped; the search goes
  // on until a living row turns up or the pool is empty.
  while (!t->pool.empty() && !item) {
    item = t->pool.back().Get();
    t->pool.pop_back();
  }
  if (!item) {
    std::unique_ptr<GameObject> copy = Factory()(*t->object);
    RectTransform* c = content();
    if (!copy || !c) return nullptr;
    GameObject& g = c->gameObject().AddChild(std::move(copy));
    ++created_;
    item = g.GetComponent<LoopListViewItem>();
    if (!item) item = &g.AddComponent<LoopListViewItem>();
    // The name decides which pool the row returns to in Recycle, so it has to match the template
    // it was copied from.
    item->prefabName_ = templateName;
    item->list_ = this;
    item->padding_ = t->padding;
  }
  item->gameObject().SetActive(true);
  return item;
}

// Hides the row and pools it but leaves shown_ alone; the caller has to take the row out of
// shown_, or it could be pooled twice.
void LoopListView::Recycle(LoopListViewItem& item) {
  item.index_ = -1;
  item.gameObject().SetActive(false);
  if (Template* t = FindTemplate(item.prefabName_)) t->pool.emplace_back(&item);
}

void LoopListView::RecycleAll() {
  for (auto& r : shown_)
    if (LoopListViewItem* item = r.Get()) Recycle(*item);
  shown_.clear();
}

// Running sum of the lengths: sizes 90, 110, 90 give starts 0, 90, 200 and a total of 290. Code
// that changes sizes_ must set startsDirty_, because the binary searches in UpdateListView need
// starts_ current and ascending.
void LoopListView::RebuildStarts() {
  if (!startsDirty_) return;
  starts_.resize(sizes_.size());
  float acc = 0;
  for (size_t i = 0; i < sizes_.size(); ++i) {
    starts_[i] = acc;
    acc += sizes_[i];
  }
  total_ = acc;
  startsDirty_ = false;
}

void LoopListView::ApplyContentSize() {
  RebuildStarts();
  if (RectTransform* c = content())
    c->SetSizeWithCurrentAnchors(IsVertList() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, total_);
}

// How far the content has moved past the start edge, positive towards later rows in each
// arrangement. In UI space y points up, so a top-to-bottom list scrolls on by raising its content.
// The value is not clamped; SetScrollDistance is the exact inverse.
float LoopListView::ScrollDistance() const {
  const RectTransform* c = content();
  if (!c) return 0;
  const Vec2 ap = c->anchoredPosition();
  switch (arrangement) {
    case Arrangement::TopToBottom: return ap.y;
    case Arrangement::BottomToTop: return -ap.y;
    case Arrangement::LeftToRight: return -ap.x;
    case Arrangement::RightToLeft: return ap.x;
  }
  return 0;
}

void LoopListView::SetScrollDistance(float d) {
  RectTransform* c = content();
  if (!c) return;
  Vec2 ap = c->anchoredPosition();
  switch (arrangement) {
    case Arrangement::TopToBottom: ap.y = d; break;
    case Arrangement::BottomToTop: ap.y = -d; break;
    case Arrangement::LeftToRight: ap.x = -d; break;
    case Arrangement::RightToLeft: ap.x = d; break;
  }
  c->SetAnchoredPosition(ap);
}

float LoopListView::ViewLength() const {
  const ScrollRect* sr = scrollRect();
  const RectTransform* v = sr ? sr->viewport() : nullptr;
  if (!v) return 0;
  return IsVertList() ? v->rect().height : v->rect().width;
}

// Reads total_, so the starts must be rebuilt first. A total of 1000 in a view of 300 gives 700;
// content shorter than the view gives 0.
float LoopListView::MaxScroll() const { return std::max(0.0f, total_ - ViewLength()); }

// Pins the row's anchors and pivot to the start edge, so its anchored position is simply the start
// with a sign: a start of 200 becomes y -200 in a top-to-bottom list. Position and anchors on the
// cross axis stay as the template set them.
void LoopListView::Place(LoopListViewItem& item) const {
  RectTransform* rt = item.CachedRectTransform();
  if (!rt || item.index_ < 0 || static_cast<size_t>(item.index_) >= starts_.size()) return;
  const float start = starts_[static_cast<size_t>(item.index_)];
  const Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), pv = rt->pivot(), ap = rt->anchoredPosition();
  switch (arrangement) {
    case Arrangement::TopToBottom:
      rt->SetAnchors({amin.x, 1}, {amax.x, 1}), rt->SetPivot({pv.x, 1}), rt->SetAnchoredPosition({ap.x, -start});
      break;
    case Arrangement::BottomToTop:
      rt->SetAnchors({amin.x, 0}, {amax.x, 0}), rt->SetPivot({pv.x, 0}), rt->SetAnchoredPosition({ap.x, start});
      break;
    case Arrangement::LeftToRight:
      rt->SetAnchors({0, amin.y}, {0, amax.y}), rt->SetPivot({0, pv.y}), rt->SetAnchoredPosition({start, ap.y});
      break;
    case Arrangement::RightToLeft:
      rt->SetAnchors({1, amin.y}, {1, amax.y}), rt->SetPivot({1, pv.y}), rt->SetAnchoredPosition({-start, ap.y});
      break;
  }
}

void LoopListView::UpdateListView(bool force) {
  if (!inited_) return;
  const float d = ScrollDistance();
  const float view = ViewLength();
  // An unforced call with the same distance and view length has nothing to do. Callers that
  // changed the data or recycled rows must pass force, since neither value shows that.
  if (!force && d == lastDistance_ && view == lastViewLength_) return;
  lastDistance_ = d;
  lastViewLength_ = view;
  if (count_ == 0) {
    RecycleAll();
    nearest_ = -1;
    return;
  }
  RebuildStarts();
  // With rows of 100, a view of 300, a distance of 250 and a margin of 100, the range is 150 to
  // 650. The last start not above 150 belongs to row 1, the last start below 650 to row 6, so rows
  // 1 to 6 are shown.
  const float lo = d - RecycleDistance, hi = d + view + RecycleDistance;
  int first = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), lo) - starts_.begin()) - 1;
  // A range beginning before the list gives -1 and is raised to 0. The loop after it matters when
  // the range lies beyond the last row: first then reaches count_ and nothing is shown.
  first = std::max(first, 0);
  while (first < count_ && starts_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= lo) ++first;
  int last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), hi) - starts_.begin()) - 1;
  last = std::min(last, count_ - 1);

  // Rows leaving the range go back to their pools before new ones are asked for.
  scratch_.clear();
  for (auto& r : shown_) {
    LoopListViewItem* item = r.Get();
    if (!item) continue;
    if (item->index_ < first || item->index_ > last) Recycle(*item);
    else scratch_.push_back(r);
  }
  shown_.clear();
  size_t keep = 0;
  bool resized = false;
  // Kept rows are in ascending order, so one cursor merges them with the index range, and the
  // provider is asked just for the gaps. This also keeps shown_ ascending.
  for (int i = first; i <= last; ++i) {
    LoopListViewItem* item = nullptr;
    if (keep < scratch_.size() && scratch_[keep]->index_ == i) {
      item = scratch_[keep++].Get();
    } else {
      item = provider_ ? provider_(*this, i) : nullptr;
      if (!item) break;  // the provider has no row here: the list ends
      item->index_ = i;
      item->list_ = this;
      if (!item->gameObject().activeSelf()) item->gameObject().SetActive(true);
      const float length = ItemLength(*item) + item->padding_;
      // Differences up to 0.01 count as rounding noise, which avoids rebuilding the starts for
      // nothing. Kept rows are not measured again; RefreshItemByItemIndex does that.
      if (std::fabs(length - sizes_[static_cast<size_t>(i)]) > 0.01f) {
        sizes_[static_cast<size_t>(i)] = length;
        startsDirty_ = true;
        resized = true;
      }
    }
    shown_.emplace_back(item);
  }
  // Rows are left over here when the provider returned null before the end of the range; they must
  // not stay visible after the gap.
  for (; keep < scratch_.size(); ++keep)
    if (LoopListViewItem* item = scratch_[keep].Get()) Recycle(*item);
  scratch_.clear();
  if (resized) {
    ApplyContentSize();
    lastDistance_ = -1e30f;  // rows moved: look again next frame
  }
  // Kept rows are placed again too, because a new length earlier in the list shifts all rows after
  // it.
  for (auto& r : shown_)
    if (LoopListViewItem* item = r.Get()) Place(*item);
  UpdateNearest();
}

LoopListViewItem* LoopListView::GetShownItemByIndex(int index) const {
  for (const auto& r : shown_)
    if (LoopListViewItem* item = r.Get(); item && item->index_ == index) return item;
  return nullptr;
}

void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
  if (!inited_) return;
  count_ = std::max(0, itemCount);
  // Surviving rows keep their measured lengths: going from 10 to 12 rows adds two default lengths
  // at the end.
  sizes_.resize(static_cast<size_t>(count_), defaultSize_);
  startsDirty_ = true;
  // Has to precede the clamp below, since MaxScroll reads the total computed here.
  ApplyContentSize();
  if (resetPos) SetScrollDistance(0);
  else SetScrollDistance(std::min(ScrollDistance(), MaxScroll()));
  if (snapTarget_ >= count_) snapTarget_ = -1;
  RefreshAllShownItem();
}

void LoopListView::RefreshAllShownItem() {
  if (!inited_) return;
  RecycleAll();
  UpdateListView(true);
}

void LoopListView::RefreshItemByItemIndex(int index) {
  LoopListViewItem* item = GetShownItemByIndex(index);
  if (!item) return;
  Recycle(*item);
  // Without this, the next update would find the row still in shown_ with index -1 and put it into
  // its pool a second time.
  std::erase_if(shown_, [item](const Ref<LoopListViewItem>& r) { return r.Get() == item; });
  UpdateListView(true);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
  if (!inited_ || count_ == 0) return;
  Canvas::UpdateCanvases();
  index = std::clamp(index, 0, count_ - 1);
  RebuildStarts();
  // A row starting at 500 with offset 20 gives a distance of 480, so the row begins 20 units into
  // the view.
  SetScrollDistance(std::clamp(starts_[static_cast<size_t>(index)] - offset, 0.0f, MaxScroll()));
  if (ScrollRect* sr = scrollRect()) sr->StopMovement();
  ClearSnapData();
  UpdateListView(true);
}

float LoopListView::SnapDistanceFor(int index) const {
  return std::clamp(SnapPointOffset(index), 0.0f, MaxScroll());
}

float LoopListView::SnapPointOffset(int index) const {
  const bool vert = IsVertList();
  // Pivots count from the bottom or left, while distances count from the start edge, so lists
  // starting at the top or right flip them.
  const bool reversed = arrangement == Arrangement::TopToBottom || arrangement == Arrangement::RightToLeft;
  // Share of the length from the start edge (the top of a top-to-bottom list).
  auto along = [&](Vec2 pivot) {
    const float p = vert ? pivot.y : pivot.x;
    return reversed ? 1 - p : p;
  };
  const LoopListViewItem* shown = GetShownItemByIndex(index);
  const float length = shown ? ItemLength(*shown) : (templates_.empty() ? defaultSize_ : templates_.front().size);
  // Row 3 of 100-unit rows with both pivots at 0.5 has its point at 350; minus half of a 300 view
  // that is 200. Row 0 gives -100, which SnapDistanceFor raises to 0.
  const float point = starts_[static_cast<size_t>(index)] + length * along(ItemSnapPivot);
  return point - ViewLength() * along(ViewPortSnapPivot);
}

void LoopListView::UpdateNearest() {
  const float d = ScrollDistance();
  LoopListViewItem* best = nullptr;
  float bestDist = 0;
  for (const auto& r : shown_) {
    LoopListViewItem* item = r.Get();
    if (!item) continue;
    // Unclamped, so rows near the ends that cannot reach the snap point still rank.
    const float dist = std::fabs(SnapPointOffset(item->index_) - d);
    if (!best || dist < bestDist) best = item, bestDist = dist;
  }
  const int index = best ? best->index_ : -1;
  if (index == nearest_) return;
  // Stored before the callbacks run, so they read the new index from the list.
  nearest_ = index;
  if (best && mOnSnapNearestChanged) mOnSnapNearestChanged(*this, *best);
  if (best) onSnapNearestChanged.Invoke();
}

void LoopListView::SetSnapTargetItemIndex(int index) {
  snapTarget_ = count_ > 0 ? std::clamp(index, 0, count_ - 1) : -1;
}

void LoopListView::ClearSnapData() { snapTarget_ = -1; }

void LoopListView::UpdateSnap(float dt) {
  if (!ItemSnapEnable || dragging_ || count_ == 0 || dt <= 0) return;
  ScrollRect* sr = scrollRect();
  if (!sr) return;
  const float speed = std::fabs(IsVertList() ? sr->velocity().y : sr->velocity().x);
  // A requested target is followed at any speed; otherwise the nearest row is taken once the
  // scroll has slowed down, which lets a fling run on.
  const int target = snapTarget_ >= 0 ? snapTarget_ : (speed < SnapStartSpeed ? nearest_ : -1);
  if (target < 0) return;
  RebuildStarts();
  const float goal = SnapDistanceFor(target);
  const float cur = ScrollDistance();
  sr->StopMovement();
  // At rate 12 and 1/60 s the step covers 0.2 of the way: from 100 towards 200 it lands on 120.
  // The cap at 1 stops a long frame from overshooting, and the half-unit cut-off below ends the
  // otherwise endless approach.
  float next = cur + (goal - cur) * std::min(1.0f, SnapMoveRate * dt);
  if (std::fabs(goal - next) < 0.5f) next = goal;
  if (next != cur) SetScrollDistance(next);
  if (next == goal) snapTarget_ = -1;
}

void LoopListView::LateUpdate() {
  if (!inited_) return;
  // Snapping comes first so the rows for the new position appear in the same frame. Unscaled time
  // keeps it moving while game time is paused.
  UpdateSnap(Time::unscaledDeltaTime());
  UpdateListView(false);
}

void LoopListView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  ClearSnapData();
  if (mOnBeginDragAction) mOnBeginDragAction();
  onBeginDrag.Invoke();
}

void LoopListView::OnDrag(PointerEventData&) {
  if (mOnDragingAction) mOnDragingAction();
  onDrag.Invoke();
}

void LoopListView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (mOnEndDragAction) mOnEndDragAction();
  onEndDrag.Invoke();
}

Vec3 LoopListView::GetItemCornerPosInViewPort(const LoopListViewItem& item, ItemCorner corner) const {
  const RectTransform* rt = item.CachedRectTransform();
  const ScrollRect* sr = scrollRect();
  const RectTransform* v = sr ? sr->viewport() : nullptr;
  if (!rt || !v) return {};
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  // The cast works because ItemCorner lists the corners in the order GetWorldCorners writes them.
  return v->transform().InverseTransformPoint(corners[static_cast<int>(corner)]);
}

}  // namespace engine
