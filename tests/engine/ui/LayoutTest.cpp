/*
 * Checks where layout groups put their children and how a fitter sizes its own object. Each test
 * builds a small tree, sets the group's fields and runs Canvas::UpdateCanvases; the placement
 * tests then compare world rectangles that InGroup has turned into the group's own coordinates.
 * The last test also checks when a layout runs again and when it leaves the children alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class LayoutTest : public UiTest {
 protected:
  void SetUp() override { canvas = &MakeCanvas(); }
  // Child rectangles relative to the group's top-left corner: x right, y down.
  static UiRect InGroup(const GameObject& group, const GameObject& child) {
    const UiRect g = group.GetComponent<RectTransform>()->WorldRect();
    const UiRect c = child.GetComponent<RectTransform>()->WorldRect();
    // World y runs up, so the distance down from the group's top is the difference of the two top
    // edges.
    return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
  }
  GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInOrderWithPaddingAndSpacing) {
  GameObject& row = AddBox(*canvas, "row", {400, 100});
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  h.padding = {10, 10, 5, 5};
  h.spacing = 20;
  h.childForceExpandWidth = false;
  h.childForceExpandHeight = false;
  GameObject& a = AddBox(row, "a", {50, 30});
  GameObject& b = AddBox(row, "b", {70, 40});
  GameObject& hidden = AddBox(row, "hidden", {70, 40});
  hidden.SetActive(false);
  h.childAlignment = TextAnchor::MiddleCenter;
  h.SetDirty();
  Canvas::UpdateCanvases();
  // 50 + 20 + 70 = 140 of 380 inner width: centred, 120 in from the padding.
  EXPECT_EQ(InGroup(row, a), (UiRect{130, 35, 50, 30}));
  // b follows at 130 + 50 + 20 = 200. Each child is centred vertically on its own in the 90 units
  // between the paddings: 5 + (90 - 40) / 2 = 30. The hidden child takes neither width nor
  // spacing.
  EXPECT_EQ(InGroup(row, b), (UiRect{200, 30, 70, 40}));
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpace) {
  GameObject& column = AddBox(*canvas, "column", {200, 300});
  auto& v = column.AddComponent<VerticalLayoutGroup>();
  v.childControlWidth = true;
  v.childControlHeight = true;
  v.spacing = 10;
  GameObject& a = AddBox(column, "a", {10, 10});
  GameObject& b = AddBox(column, "b", {10, 10});
  auto& fixed = b.AddComponent<LayoutElement>();
  fixed.preferredHeight = 90;
  fixed.flexibleHeight = 0;
  v.childForceExpandHeight = false;
  a.AddComponent<LayoutElement>().flexibleHeight = 1;
  Canvas::UpdateCanvases();
  // b keeps its preferred 90 and has no flexible share, so a takes the rest: 300 - 10 - 90 = 200.
  // The 10x10 boxes no longer matter once the group controls both sizes.
  EXPECT_EQ(InGroup(column, a), (UiRect{0, 0, 200, 200}));
  EXPECT_EQ(InGroup(column, b), (UiRect{0, 210, 200, 90}));
}

TEST_F(LayoutTest, FitterSizesContentToItsChildrenAndLayoutRunsOnlyWhenDirty) {
  GameObject& content = AddRect(*canvas, "content", {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 1});
  auto& v = content.AddComponent<VerticalLayoutGroup>();
  v.padding = {0, 0, 10, 10};
  v.spacing = 5;
  auto& fit = content.AddComponent<ContentSizeFitter>();
  fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) AddBox(content, "item", {120, 50});
  Canvas::UpdateCanvases();
  auto& rt = *content.GetComponent<RectTransform>();
  EXPECT_EQ(rt.rect().size(), (Vec2{120, 10 + 50 * 3 + 5 * 2 + 10}));

  // Nothing changed: a moved child stays where code put it, frame after frame.
  GameObject& first = *content.children()[0];
  first.GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
  engine.Step(0.016f);
  Canvas::UpdateCanvases();
  // (Moving a child is not a size change, so the group leaves it alone.)
  EXPECT_EQ(first.GetComponent<RectTransform>()->anchoredPosition(), (Vec2{300, 300}));

  // A new child is noticed without being told.
  AddBox(content, "item", {120, 50});
  Canvas::UpdateCanvases();
  EXPECT_EQ(rt.rect().height, 10 + 50 * 4 + 5 * 3 + 10);
  // The new layout also puts the moved child back: its centre lies 120 / 2 = 60 across and 10 + 50
  // / 2 = 35 down.
  EXPECT_EQ(first.GetComponent<RectTransform>()->anchoredPosition(), (Vec2{60, -35}));
}

}  // namespace
