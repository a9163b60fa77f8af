#pragma once
// The level map inside the main screen: a recycling list of rows, each a GroupItem of
// MainItem cells, with a small scroll indicator and the reward-box button.
#include <any>
#include <map>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/base/RunWide.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class MainItem;

// The cells of one row, in order, set in the row template.
class GroupItem : public engine::Behaviour {
 public:
  std::vector<engine::Ref<MainItem>> mItemList;
  void Init() {}
};

class MainUI : public UIBase {
 public:
  static constexpr int kRowHeight = 150;

  engine::Ref<engine::Button> btnBox;
  engine::Ref<engine::RectTransform> Content;
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<GroupItem> ItemTemp;
  engine::Ref<engine::UiImage> picScrollbar;
  engine::Ref<engine::RectTransform> scrollbarRect;  // picScrollbar's, found once
  int contentY = 0;
  int pageTotal = 0;
  int curPageIndex = 0;
  static inline int mItemCountPerRow = 1;
  int mListItemTotalCount = 1000;
  // When each newly unlocked level's unlock began (game time): the list reuses a cell
  // for another level while an unlock plays, and the level's next cell goes on from
  // there rather than from the start.
  std::map<int, double> unlockStarted;
  engine::Ref<engine::LoopListViewItem> listViewItem;

  using UIBase::Close;
  using UIBase::Open;
  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void Open(const ViewValues& values) override;
  void Update() override { UpdateScrollbar(); }

  void Open() { Show(true, 0, {}); }
  void Close() { Show(false, 0, {}); }

  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void OnEndDrag();
  void OnBoxReward(const std::any&);
  void UpdateScrollbar();

  // Rows for `levels` levels at `perRow` a row.
  static int PageTotal(int levels, int perRow);
  // The row that holds the current level (levels count from 1; 0 counts as row 0).
  static int StartRow(int currLevel, int perRow);
  // Where a released drag snaps: v the horizontal speed, n the nearest row, x the
  // horizontal position of its top-left corner in the viewport.
  static int SnapTarget(float v, int n, float x);
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kMainUIStaticsReset = engine::EnrolReset([] { MainUI::mItemCountPerRow = 1; });
