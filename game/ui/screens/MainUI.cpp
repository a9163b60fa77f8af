/*
 * Builds the level list row by row and keeps a small scroll mark in step with it. InitView sizes
 * the list from the row template and the host's level count, then hands OnGetItemByIndex to the
 * list as its row builder. Open refreshes the rows on show and moves to the one holding the
 * current level. A released drag goes through OnEndDrag, which lets SnapTarget choose the row to
 * settle on.
 */
#include "game/ui/screens/MainUI.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/ui/screens/Box.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/MainItem.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIManager.h"

// Rounds up so a part-filled last row still counts: 12 levels at 5 a row give 2 + 1 = 3 rows.
int MainUI::PageTotal(int levels, int perRow) {
  if (perRow <= 0) return 0;
  return levels / perRow + (levels % perRow != 0 ? 1 : 0);
}

int MainUI::StartRow(int currLevel, int perRow) {
  if (perRow <= 0) return 0;
  int row = currLevel / perRow;
  // Levels count from 1, so a full multiple closes its row: at 5 a row, level 10 gives 2, then row
  // 1, while level 11 stays in row 2. Level 0 would reach -1 and is raised to 0.
  if (currLevel % perRow == 0) --row;
  return std::max(row, 0);
}

int MainUI::SnapTarget(float v, int n, float x) {
  // A slow release stays on the nearest row. Otherwise speed and corner position decide: with n =
  // 4 and x = 30, v = 80 gives 3 and v = -80 gives 4.
  if (std::fabs(v) < 50) return n;
  if (x > 0) return v > 0 ? n - 1 : n;
  if (x < 0) return v > 0 ? n : n + 1;
  return v > 0 ? n - 1 : n + 1;
}

void MainUI::InitView() {
  UIBase::InitView();
  btnBox = GetChildElement<engine::Button>("Box");
  Content = GetChildElement<engine::RectTransform>("Content");
  mLoopListView = GetChildElement<engine::LoopListView>("Scroll View");
  ItemTemp = GetChildElement<GroupItem>("ItemPrefab");
  picScrollbar = GetChildElement<engine::UiImage>("picScrollbar");
  scrollbarRect = GetChildElement<engine::RectTransform>("picScrollbar");
  SetBtnFunc(btnBox.Get(), [] { UIManager::getInstance().Open<Box>(); });

  // At least 1, as both the row count and the level ids are worked out from it. This and the level
  // total must be set before InitListView, since the row builder reads them.
  mItemCountPerRow = ItemTemp ? std::max<int>(1, static_cast<int>(ItemTemp->mItemList.size())) : 1;
  mListItemTotalCount = ScreenHost::Current().LevelCount();
  pageTotal = PageTotal(mListItemTotalCount, mItemCountPerRow);
  contentY = pageTotal * kRowHeight;
  if (!mLoopListView) return;
  mLoopListView->mOnBeginDragAction = [] {};
  mLoopListView->mOnDragingAction = [] {};
  mLoopListView->mOnEndDragAction = [this] { OnEndDrag(); };
  mLoopListView->mOnSnapNearestChanged = [this](engine::LoopListView&, engine::LoopListViewItem& item) {
    listViewItem = &item;
  };
  mLoopListView->InitListView(pageTotal, [this](engine::LoopListView& list, int index) {
    return OnGetItemByIndex(list, index);
  });
}

void MainUI::OnActive() { EventManager::Add(EventNames::OnBoxReward, GameEvent::Of(this, &MainUI::OnBoxReward)); }

void MainUI::OnDisActive() {
  EventManager::Remove(EventNames::OnBoxReward, GameEvent::Of(this, &MainUI::OnBoxReward));
}

void MainUI::Open(const ViewValues&) {
  ScreenHost& host = ScreenHost::Current();
  if (mLoopListView) mLoopListView->RefreshAllShownItem();
  curPageIndex = 0;
  if (btnBox) btnBox->gameObject().SetActive(host.IsShowBoxReward());
  UpdateScrollbar();
  if (mLoopListView) mLoopListView->MovePanelToItemIndex(StartRow(host.CurrLevelId(), mItemCountPerRow), 0);
}

engine::LoopListViewItem* MainUI::OnGetItemByIndex(engine::LoopListView& list, int index) {
  if (index < 0) return nullptr;
  curPageIndex = index;
  engine::LoopListViewItem* item = list.NewListViewItem("ItemPrefab");
  if (!item) return nullptr;
  auto* row = item->gameObject().GetComponent<GroupItem>();
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    if (row) row->Init();
  }
  if (!row) return item;
  for (size_t i = 0; i < row->mItemList.size(); ++i) {
    MainItem* cell = row->mItemList[i].Get();
    if (!cell) continue;
    const int id = index * mItemCountPerRow + static_cast<int>(i) + 1;
    const bool shown = id <= mListItemTotalCount;
    // Set both ways because rows are recycled. Row 2 at 5 a row holds ids 11 to 15; with 12
    // levels, the last three cells are hidden, and must come back when the row is reused higher
    // up.
    cell->gameObject().SetActive(shown);
    if (shown) cell->RefreshItem(id);
  }
  return item;
}

void MainUI::OnEndDrag() {
  if (!mLoopListView) return;
  const int n = mLoopListView->CurSnapNearItemIndex();
  engine::LoopListViewItem* item = mLoopListView->GetShownItemByIndex(n);
  if (!item) {
    mLoopListView->ClearSnapData();
    return;
  }
  const engine::ScrollRect* scroll = mLoopListView->scrollRect();
  const float v = scroll ? scroll->velocity().x : 0;
  const float x = mLoopListView->GetItemCornerPosInViewPort(*item, engine::LoopListView::ItemCorner::TopLeft).x;
  mLoopListView->SetSnapTargetItemIndex(SnapTarget(v, n, x));
}

void MainUI::OnBoxReward(const std::any&) {
  if (btnBox) btnBox->gameObject().SetActive(false);
}

void MainUI::UpdateScrollbar() {
  engine::RectTransform* bar = scrollbarRect.Get();
  if (!bar || !Content || contentY == 130) return;
  const engine::Vec2 p = bar->anchoredPosition();
  // The guard above keeps the divisor from being zero. With 10 rows contentY is 1500, so content
  // at 685 of 1370 puts the mark at -37, half of its travel.
  const float y = Content->anchoredPosition().y / static_cast<float>(contentY - 130) * -74.0f;
  if (p.y != y) bar->SetAnchoredPosition({p.x, y});
}
