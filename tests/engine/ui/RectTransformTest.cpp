/*
 * Checks how anchors, pivot, size delta and anchored position become a rectangle, and how points
 * on screen map into it. The tests hang boxes under a 400 x 200 root centred on the origin, or
 * under a 720 x 1280 canvas where screen pixels matter, and compare the results with numbers
 * worked out by hand. Rectangles are read straight after a setter with no frame stepped in
 * between, so a change must show on the next read.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class RectTransformTest : public UiTest {
 protected:
  void SetUp() override {
    root = &CreateGameObject("Root");
    auto& rt = root->AddComponent<RectTransform>();
    rt.SetSizeDelta({400, 200});  // the top of a tree: rect (-200,-100)-(200,100)
  }
  GameObject* root = nullptr;
};

// sizeDelta is added to the span between the anchors: it is the size itself when both anchors are
// one point, and a negative value shrinks a stretched box.
struct Case {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect expectWorld;  // in the root's space (the root sits at the origin)
};

// The last row traced: the anchors span 400 units, a size delta of -100 leaves a width of 300, and
// the pivot (0, 0) measures the move from the root's left edge, so the box starts at -200 + 50 =
// -150.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheBox) {
  const Case cases[] = {
      {"point anchor at centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
      {"point anchor bottom-left, pivot corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80, 100, 50}},
      {"top-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -5}, {90, 45, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
      {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
      {"horizontal stretch at top", {0, 1}, {1, 1}, {.5f, 1}, {0, 30}, {0, 0}, {-200, 70, 400, 30}},
      {"stretch, pivot off-centre, moved", {0, 0}, {1, 1}, {0, 0}, {-100, 0}, {50, 0}, {-150, -100, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& g = AddRect(*root, "r", c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
    const UiRect w = g.GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(w.x, c.expectWorld.x, 1e-3f);
    EXPECT_NEAR(w.y, c.expectWorld.y, 1e-3f);
    EXPECT_NEAR(w.width, c.expectWorld.width, 1e-3f);
    EXPECT_NEAR(w.height, c.expectWorld.height, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
  GameObject& panel = AddRect(*root, "panel", {0, 0}, {1, 1}, {0, 0});
  GameObject& corner = AddRect(panel, "corner", {1, 1}, {1, 1}, {20, 20}, {-10, -10});
  auto& rootRt = *root->GetComponent<RectTransform>();
  auto& cornerRt = *corner.GetComponent<RectTransform>();
  // The root's top-right corner is (200, 100), the offset puts the box's centre at (190, 90), and
  // half its size leads to (180, 80). At 600 x 300 the same sums start from (300, 150).
  EXPECT_EQ(cornerRt.WorldRect(), (UiRect{180, 80, 20, 20}));
  rootRt.SetSizeDelta({600, 300});
  EXPECT_EQ(cornerRt.WorldRect(), (UiRect{280, 130, 20, 20}));
  EXPECT_EQ(cornerRt.anchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(RectTransformTest, LocalPositionWrittenDirectlyReadsBackAsAnchoredPosition) {
  GameObject& g = AddRect(*root, "g", {0, 0}, {0, 0}, {10, 10}, {5, 5});
  auto& rt = *g.GetComponent<RectTransform>();
  EXPECT_EQ(g.transform().localPosition(), (Vec3{-195, -95, 0}));
  g.transform().SetLocalPosition({0, 0, 0});  // a tween or a pager moves the transform
  // The anchor is the root's bottom-left corner at (-200, -100), so a local position of zero lies
  // 200 right of it and 100 above.
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{200, 100}));
  // And the anchored position survives a later parent resize.
  root->GetComponent<RectTransform>()->SetSizeDelta({800, 400});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{200, 100}));
  EXPECT_EQ(g.transform().localPosition(), (Vec3{-200, -100, 0}));
}

TEST_F(RectTransformTest, EdgeInsetAndOffsets) {
  GameObject& g = AddBox(*root, "g", {10, 10});
  auto& rt = *g.GetComponent<RectTransform>();
  // Each call settles one axis and must leave the other alone: the top edge is 100 - 15 = 85 and
  // the bottom 85 - 40 = 45, then the left edge is -200 + 5 = -195.
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
  EXPECT_EQ(rt.WorldRect(), (UiRect{-195, 45, 60, 40}));
  GameObject& s = AddRect(*root, "s", {0, 0}, {1, 1}, {0, 0});
  auto& srt = *s.GetComponent<RectTransform>();
  srt.SetOffsetMin({10, 20});
  srt.SetOffsetMax({-30, -40});
  EXPECT_EQ(srt.WorldRect(), (UiRect{-190, -80, 360, 140}));
}

TEST_F(RectTransformTest, ScreenPointsMapThroughRotationAndScale) {
  GameObject& canvas = MakeCanvas();
  GameObject& box = AddBox(canvas, "box", {40, 40});
  box.transform().SetLocalRotation(90);
  box.transform().SetLocalScale({2, 2, 1});
  auto& rt = *box.GetComponent<RectTransform>();
  Vec2 local;
  // 20 px right of the screen centre (y down on screen) is 10 units below the centre
  // in the box's turned, doubled space.
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {380, 640}, nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, -10, 1e-3f);
  // 40 units doubled span 80 px, so the edge is 40 px from the centre: 39 is inside, 41 outside.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {360 + 39, 640}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {360 + 41, 640}));
}

TEST_F(RectTransformTest, WorldPointsReachUiThroughTheCameraProjection) {
  GameObject& canvas = MakeCanvas();
  auto& panel = *AddRect(canvas, "panel", {0, 0}, {1, 1}, {0, 0}).GetComponent<RectTransform>();
  CreateGameObject("cam").AddComponent<Camera>();  // orthographic size 5: 128 px per unit at 1280 px
  Vec2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(
      panel, Camera::main()->WorldToScreenPoint({1, 2.5f, 0}), nullptr, local));
  EXPECT_NEAR(local.x, 128, 1e-3f);
  EXPECT_NEAR(local.y, 320, 1e-3f);
}

}  // namespace
