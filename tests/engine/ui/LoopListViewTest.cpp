/*
 * Checks a list that shows the rows of a long scroll content with a few reused objects. SetUp
 * builds a view, a content and a row template, and installs CopyRow as the factory for new rows;
 * Init then gives the list its count and a provider that records the indices asked for. The tests
 * scroll by moving the content, by calls on the list or by dragging, and compare row positions,
 * the number of objects made and the callbacks.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Log.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Rows are copied by a test factory: the template's rectangle and a row marker.
std::unique_ptr<GameObject> CopyRow(const GameObject& tpl) {
  // Only the name, the rectangle, the marker and the active flag come along; children and other
  // components of a template would be lost.
  auto g = GameObject::CreateDetached(tpl.name());
  const auto& src = *tpl.GetComponent<RectTransform>();
  auto& rt = g->AddComponent<RectTransform>();
  rt.SetAnchors(src.anchorMin(), src.anchorMax());
  rt.SetPivot(src.pivot());
  rt.SetSizeDelta(src.sizeDelta());
  g->AddComponent<LoopListViewItem>();
  g->SetActive(tpl.activeSelf());
  return g;
}

// A 400x600 vertical list of 150-unit rows.
class LoopListViewTest : public UiTest {
 protected:
  void SetUp() override {
    LoopListView::SetItemFactory(CopyRow);
    GameObject& canvas = MakeCanvas();
    GameObject& view = AddBox(canvas, "Scroll View", {400, 600});
    view.AddComponent<UiImage>();
    // Content hangs from the view's top edge with its pivot at its own top, so its anchored y is
    // the distance scrolled. Distance() relies on this.
    GameObject& c = AddRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    AddRect(c, "ItemPrefab", {0, 1}, {1, 1}, {0, 150}, {0, 0}, {0.5f, 1});
    scroll = &view.AddComponent<ScrollRect>();
    scroll->SetContent(c.GetComponent<RectTransform>());
    scroll->movementType = ScrollRect::MovementType::Clamped;
    list = &view.AddComponent<LoopListView>();
    content = c.GetComponent<RectTransform>();
    Events();
  }

  void Init(int count) {
    list->InitListView(count, [this](LoopListView& l, int index) -> LoopListViewItem* {
      // A negative index has no row here, and it returns before the counters so that they hold
      // real rows only.
      if (index < 0) return nullptr;
      ++provided;
      seen.insert(index);
      return l.NewListViewItem("ItemPrefab");
    });
  }
  float Distance() const { return content->anchoredPosition().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.0f);
  }
  // Top of a shown row in the viewport, from the viewport's top edge, downwards.
  float RowTop(int index) const {
    const LoopListViewItem* item = list->GetShownItemByIndex(index);
    if (!item) return -1;
    const Vec3 p = list->GetItemCornerPosInViewPort(*item, LoopListView::ItemCorner::TopLeft);
    // The corner is measured from the viewport's centre with y up, and 300 is half the view's
    // height. The -1 returned above stands for a row that is not shown.
    return 300 - p.y;
  }

  ScrollRect* scroll = nullptr;
  LoopListView* list = nullptr;
  RectTransform* content = nullptr;
  int provided = 0;
  std::set<int> seen;
};

TEST_F(LoopListViewTest, ScrollingAThousandRowsReusesAFewObjects) {
  Init(1000);
  EXPECT_FLOAT_EQ(content->rect().height, 150000);
  EXPECT_FALSE(content->transform().Find("ItemPrefab")->gameObject().activeSelf());  // the template hides
  const size_t firstScreen = list->createdItemCount();
  EXPECT_GE(firstScreen, 4u);
  EXPECT_EQ(RowTop(0), 0);
  EXPECT_EQ(RowTop(1), 150);

  // Steps of 97 are shorter than a row, so no row is jumped over. The loop stops at 149380, and
  // the extra move below reaches the end at 150000 - 600 = 149400.
  for (float d = 0; d <= 149400; d += 97) {
    content->SetAnchoredPosition({0, d});
    Frames(1);
  }
  content->SetAnchoredPosition({0, 149400});
  Frames(1);
  EXPECT_EQ(seen.size(), 1000u);  // every row was asked for
  // ...but only as many objects were made as fit in the view and its recycle margins:
  // (600 + 2 x 100) / 150, rounded up, plus one cut at each end.
  EXPECT_LE(list->createdItemCount(), 7u);
  EXPECT_EQ(content->gameObject().children().size(), list->createdItemCount() + 1);
  EXPECT_NE(list->GetShownItemByIndex(999), nullptr);
  EXPECT_EQ(list->GetShownItemByIndex(0), nullptr);
  EXPECT_NEAR(RowTop(999), 600 - 150, 0.01f);
}

TEST_F(LoopListViewTest, MovePanelAndCountChanges) {
  Init(1000);
  list->MovePanelToItemIndex(5, 0);
  EXPECT_FLOAT_EQ(Distance(), 750);
  EXPECT_EQ(RowTop(5), 0);
  list->MovePanelToItemIndex(999, 0);  // held inside the scrollable range
  EXPECT_FLOAT_EQ(Distance(), 150000 - 600);

  const size_t created = list->createdItemCount();
  // Three rows make 450 units, less than the view's 600, so there is nothing left to scroll and
  // the distance falls to 0.
  list->SetListItemCount(3);
  EXPECT_FLOAT_EQ(Distance(), 0);
  EXPECT_EQ(list->ShownItemCount(), 3);
  EXPECT_FLOAT_EQ(content->rect().height, 450);
  provided = 0;
  list->RefreshAllShownItem();
  EXPECT_EQ(provided, 3);
  EXPECT_EQ(list->createdItemCount(), created);
}

TEST_F(LoopListViewTest, ProviderWithoutARowEndsTheList) {
  // The provider ends the list at 2 rows although the count says 10.
  list->InitListView(10, [](LoopListView& l, int index) -> LoopListViewItem* {
    return index < 2 ? l.NewListViewItem("ItemPrefab") : nullptr;
  });
  EXPECT_EQ(list->ShownItemCount(), 2);
  log::Capture log;
  EXPECT_EQ(list->NewListViewItem("NoSuchTemplate"), nullptr);
  EXPECT_TRUE(log.Contains(log::Level::Error, "Scroll View: no item template named 'NoSuchTemplate'"));
}

TEST_F(LoopListViewTest, SnapsToTheNearestRowAndToATarget) {
  list->ItemSnapEnable = true;
  int changes = 0, lastReported = -1;
  list->mOnSnapNearestChanged = [&](LoopListView&, LoopListViewItem& item) {
    ++changes;
    lastReported = item.ItemIndex();
  };
  Init(100);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 1);  // rows 1 and 2 (225, 375) tie around 300: the first
  content->SetAnchoredPosition({0, 200});      // view centre at 500: row 3 (centre 525) is nearest
  Frames(1);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 3);
  EXPECT_EQ(lastReported, 3);
  Frames(120);
  // Row 3's centre, 525, comes to rest on the view's centre, 300 below its top: distance 225.
  EXPECT_FLOAT_EQ(Distance(), 3 * 150 + 75 - 300);

  list->SetSnapTargetItemIndex(10);
  Frames(180);
  EXPECT_FLOAT_EQ(Distance(), 10 * 150 + 75 - 300);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 10);
  // Rows passed on the way to 10 may be reported too, so only a lower bound is checked.
  EXPECT_GE(changes, 2);
}

TEST_F(LoopListViewTest, DragEventsReachTheListHandlers) {
  Init(100);
  int begin = 0, dragging = 0, end = 0;
  list->mOnBeginDragAction = [&] { ++begin; };
  list->mOnDragingAction = [&] { ++dragging; };
  list->mOnEndDragAction = [&] { ++end; };
  Press({0, 0});
  MoveTo({0, 20});
  MoveTo({0, 120});
  Release({0, 120});
  EXPECT_EQ(begin, 1);
  EXPECT_EQ(dragging, 2);
  EXPECT_EQ(end, 1);
  // The move of 20 that starts the drag does not scroll; only the 100 units after it count.
  EXPECT_FLOAT_EQ(Distance(), 100);
}

}  // namespace
