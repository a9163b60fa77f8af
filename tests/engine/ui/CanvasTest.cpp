#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderStage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class CanvasTest : public UiTest {
 protected:
  UiImage& AddImage(GameObject& parent, const char* name, Vec2 size, Color c, Vec2 pos = {}) {
    auto& img = AddBox(parent, name, size, pos).AddComponent<UiImage>();
    img.SetColor(c);
    return img;
  }
  // Draws one frame and returns the colours of the quads in drawing order.
  std::vector<float> DrawnReds() {
    // Repeated calls in one test expect just the latest frame's quads, so the recorder has to
    // start its list afresh each frame.
    engine.Step(0.016f);
    std::vector<float> out;
    for (const auto& q : renderer.quads) out.push_back(q.color.r);
    return out;
  }
  void SetUp() override { engine.SetStage(StageSlot::Render, &stage); }
  // The stage is destroyed with this fixture's own members, so the engine must drop its pointer
  // before that.
  void TearDown() override { engine.SetStage(StageSlot::Render, nullptr); }

  // Declared before the stage, which holds its address.
  RecordingRenderer renderer;
  RenderStage stage{&renderer};
};

struct ScaleCase {
  int w, h;
  float scale;
  Vec2 canvasSize;
};

// The scale is the smaller of width / 720 and height / 1280, so the reference area always fits.
// For 1080 x 2400 that is min(1.5, 1.875) = 1.5, and the canvas becomes 1080 / 1.5 = 720 by 2400 /
// 1.5 = 1600 units.
TEST_F(CanvasTest, ScalerFitsTheReferenceAreaIntoTheWindow) {
  const ScaleCase cases[] = {
      {720, 1280, 1.0f, {720, 1280}},
      {1080, 2400, 1.5f, {720, 1600}},  // taller phone: extra space above and below
      {1440, 1280, 1.0f, {1440, 1280}},  // wide window: extra space left and right
      {360, 640, 0.5f, {720, 1280}},
  };
  GameObject& g = MakeCanvas();
  GameObject& full = AddRect(g, "full", {0, 0}, {1, 1}, {0, 0});
  // Anchored to the top centre; the offset of -50 is half the height, which puts the upper edge on
  // the canvas's top.
  GameObject& top = AddRect(g, "top", {0.5f, 1}, {0.5f, 1}, {100, 100}, {0, -50});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.w);
    Screen::SetSize(c.w, c.h);
    // No frame is stepped here, so the new window size is applied by this call.
    Canvas::UpdateCanvases();
    Canvas& canvas = *g.GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    EXPECT_EQ(g.GetComponent<RectTransform>()->rect().size(), c.canvasSize);
    // A full-screen element covers the whole window, in pixels.
    EXPECT_EQ(full.GetComponent<RectTransform>()->WorldRect(), (UiRect{0, 0, float(c.w), float(c.h)}));
    // A top-anchored element hugs the top edge of the window.
    const UiRect t = top.GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(t.yMax(), float(c.h));
    EXPECT_FLOAT_EQ(t.height, 100 * c.scale);
  }
}

TEST_F(CanvasTest, CanvasesDrawInSortingOrderThenChildrenOverParents) {
  // The higher canvas is created first, so creation order alone would give the wrong result.
  GameObject& high = MakeCanvas("high", 100);
  GameObject& low = MakeCanvas("low", 50);
  UiImage& a = AddImage(low, "a", {10, 10}, {0.1f, 0, 0});
  AddImage(a.gameObject(), "a-child", {10, 10}, {0.2f, 0, 0});
  AddImage(low, "b", {10, 10}, {0.3f, 0, 0});
  AddImage(high, "c", {10, 10}, {0.4f, 0, 0});
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

  low.GetComponent<Canvas>()->SetSortingOrder(150);
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f}));
}

TEST_F(CanvasTest, NestedCanvasOverridingSortingDrawsAtItsOwnOrder) {
  GameObject& root = MakeCanvas("root", 0);
  GameObject& other = MakeCanvas("other", 10);
  AddImage(other, "o", {10, 10}, {0.5f, 0, 0});
  GameObject& view = AddBox(root, "view", {100, 100});
  Canvas& nested = view.AddComponent<Canvas>();
  AddImage(view, "v", {10, 10}, {0.6f, 0, 0});
  AddImage(root, "r", {10, 10}, {0.7f, 0, 0});
  // Without override the view is part of the root canvas, in hierarchy order.
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.6f, 0.7f, 0.5f}));
  // At order 50 the view leaves the root's sequence and draws after "other", which has order 10.
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(50);
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.7f, 0.5f, 0.6f}));
}

TEST_F(CanvasTest, GroupsFadeAndMasksClip) {
  GameObject& root = MakeCanvas();
  GameObject& panel = AddBox(root, "panel", {100, 100});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  AddImage(panel, "i", {10, 10}, {1, 1, 1, 0.8f});
  panel.AddComponent<RectMask2D>();
  engine.Step(0.016f);
  ASSERT_EQ(renderer.quads.size(), 1u);
  // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(renderer.quads[0].color.a, 0.4f);
  EXPECT_EQ(renderer.clipDepth, 0);  // every pushed clip is popped
  // Screen corners: top-left first, y down.
  EXPECT_EQ(renderer.quads[0].corners[0], (Vec2{355, 635}));
  // The 10-unit image is centred on (360, 640), so its corners lie 5 pixels away on each axis.
  EXPECT_EQ(renderer.quads[0].corners[2], (Vec2{365, 645}));
}

// A canvas sends what it kept while nothing changes, and every kind of change shows
// in the next frame (the suite's own check also compares each kept frame with a fresh
// one; here the drawn quads are read as well).
TEST_F(CanvasTest, KeptDrawsAreSentAgainUntilSomethingChanges) {
  GameObject& root = MakeCanvas();
  Canvas& canvas = *root.GetComponent<Canvas>();
  GameObject& panel = AddBox(root, "panel", {100, 100});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  UiImage& image = AddImage(panel, "i", {10, 10}, {1, 0, 0, 1});
  GameObject& other = AddBox(root, "other", {50, 50});
  struct Step {
    const char* change;
    std::function<void()> apply;
    size_t quads;
    float red, alpha, left;  // of the first quad
  };
  const Step steps[] = {
      {"none", [] {}, 1, 1, 1, 355},
      {"moved by its transform", [&] { image.transform().SetLocalPosition({10, 0, 0}); }, 1, 1, 1, 365},
      {"parent moved", [&] { panel.transform().SetLocalPosition({-10, 0, 0}); }, 1, 1, 1, 355},
      {"colour", [&] { image.SetColor({0.5f, 0, 0, 1}); }, 1, 0.5f, 1, 355},
      {"tint", [&] { image.SetTint({0.5f, 1, 1, 1}); }, 1, 0.25f, 1, 355},
      {"group alpha written directly", [&] { group.alpha = 0.5f; }, 1, 0.25f, 0.5f, 355},
      {"resized", [&] { image.rectTransform()->SetSizeDelta({20, 10}); }, 1, 0.25f, 0.5f, 350},
      {"moved to another parent", [&] { image.transform().SetParent(&other.transform(), false); }, 1, 0.25f, 1, 360},
      {"hidden", [&] { image.gameObject().SetActive(false); }, 0, 0, 0, 0},
      {"shown", [&] { image.gameObject().SetActive(true); }, 1, 0.25f, 1, 360},
      {"disabled", [&] { image.SetEnabled(false); }, 0, 0, 0, 0},
      {"enabled", [&] { image.SetEnabled(true); }, 1, 0.25f, 1, 360},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    engine.Step(0.016f);
    ASSERT_EQ(renderer.quads.size(), step.quads);
    if (step.quads > 0) {
      EXPECT_FLOAT_EQ(renderer.quads[0].color.r, step.red);
      EXPECT_FLOAT_EQ(renderer.quads[0].color.a, step.alpha);
      EXPECT_FLOAT_EQ(renderer.quads[0].corners[0].x, step.left);
    }
    engine.Step(0.016f);  // nothing changed since: what was drawn is sent again
    EXPECT_TRUE(canvas.lastDrawWasKept());
    EXPECT_EQ(renderer.quads.size(), step.quads);
  }
  Screen::SetSize(360, 640);  // a new window size: drawn afresh, at half the scale
  engine.Step(0.016f);
  EXPECT_FALSE(canvas.lastDrawWasKept());
}

}  // namespace
