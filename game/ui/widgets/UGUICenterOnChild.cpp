/*
 * Init lists the pages and spreads them evenly over the scroll range 0 to 1. Page changes go
 * through GoTo, which only records the page and its target position; Update then eases the scroll
 * view there while no drag is on. Until Init has run, from Start when isAutoInit is set or from a
 * caller, there are no pages and Update does nothing.
 */
#include "game/ui/widgets/UGUICenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

engine::ScrollRect* UGUICenterOnChild::scroll() {
  if (!_scrollRect) _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  return _scrollRect.Get();
}

void UGUICenterOnChild::Start() {
  if (isAutoInit) Init();
}

void UGUICenterOnChild::Init() {
  if (isInit) return;
  if (UIGrid) {
    engine::Transform& grid = *UIGrid;
    for (int i = 0; i < grid.childCount(); ++i) {
      engine::Transform* child = grid.GetChild(i);
      // Pages already in items keep their place at the front and are not added twice.
      const bool listed = std::any_of(items.begin(), items.end(), [child](const auto& r) { return r.Get() == child; });
      if (child->gameObject().activeSelf() && !listed) items.emplace_back(child);
    }
  }
  pageCount = static_cast<int>(items.size());
  pageArray.assign(static_cast<size_t>(pageCount), 0.0f);
  // Five pages get 0, 0.25, 0.5, 0.75 and 1. A single page keeps 0, which avoids dividing by zero.
  for (int i = 0; i < pageCount && pageCount > 1; ++i)
    pageArray[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(pageCount - 1);
  isInit = true;
}

void UGUICenterOnChild::Update() {
  engine::ScrollRect* s = scroll();
  if (!isInit || isDrag || !s) return;
  // The clamp keeps a slow frame from overshooting: at speed 8, a frame of 0.2 s would give 1.6
  // and is cut to 1, landing on the target.
  const float k = engine::Clamp01(scrollSpeed * engine::Time::deltaTime());
  if (s->horizontal)
    s->SetHorizontalNormalizedPosition(engine::Lerp(s->horizontalNormalizedPosition(), targetPagePosition, k));
  else if (s->vertical)
    s->SetVerticalNormalizedPosition(engine::Lerp(s->verticalNormalizedPosition(), targetPagePosition, k));
}

void UGUICenterOnChild::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void UGUICenterOnChild::OnEndDrag(engine::PointerEventData&) {
  isDrag = false;
  engine::ScrollRect* s = scroll();
  if (!s || pageCount == 0) return;
  const float pos = s->horizontal ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
  int nearest = 0;
  // The comparison is strict, so a position exactly between two pages goes to the lower one.
  for (int i = 1; i < pageCount; ++i)
    if (std::abs(pageArray[static_cast<size_t>(i)] - pos) < std::abs(pageArray[static_cast<size_t>(nearest)] - pos))
      nearest = i;
  GoTo(nearest);
  // Runs as soon as the page is chosen, while the view is still easing; the button steps and
  // SetCurrentPageIndex do not call it.
  if (onMoveComplete) onMoveComplete(nearest);
}

void UGUICenterOnChild::ToLeft() {
  if (currentPage >= 1) GoTo(currentPage - 1);
}

void UGUICenterOnChild::ToRight() {
  if (currentPage < pageCount - 1) GoTo(currentPage + 1);
}

void UGUICenterOnChild::SetCurrentPageIndex(int index) {
  if (index < 0 || index >= pageCount) {
    engine::log::Warning("UGUICenterOnChild: no page {} (of {})", index, pageCount);
    return;
  }
  GoTo(index);
}

// Expects a valid index: pageArray is read unchecked, so every caller tests the range first.
void UGUICenterOnChild::GoTo(int index) {
  currentPage = index;
  targetPagePosition = pageArray[static_cast<size_t>(index)];
}
