#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A 400x400 vertical scroll view at the canvas centre over 1000 units of content.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject& canvas = MakeCanvas();
    GameObject& view = AddBox(canvas, "Scroll View", {400, 400});
    view.AddComponent<UiImage>();
    GameObject& c = AddRect(view, "Content", {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
    scroll = &view.AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = c.GetComponent<RectTransform>();
    scroll->SetContent(content);
    Events();
  }
  float Y() const { return content->anchoredPosition().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.0f);
  }
  // A drag upwards by `distance` reference units over a few frames.
  void Fling(float distance, int steps = 5) {
    Press({0, 0});
    MoveTo({0, 20});  // past the threshold: the drag starts here
    for (int i = 1; i <= steps; ++i) {
      MoveTo({0, 20 + distance * static_cast<float>(i) / static_cast<float>(steps)});
      Frames(1);
    }
    Release({0, 20 + distance});
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesContentWithTheFinger) {
  scroll->inertia = false;
  Press({0, 0});
  MoveTo({0, 20});
  MoveTo({0, 120});
  EXPECT_FLOAT_EQ(Y(), 100);
  MoveTo({50, 70});  // horizontal scrolling is off
  EXPECT_FLOAT_EQ(Y(), 50);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
  Release({50, 70});
  Frames(3);
  EXPECT_FLOAT_EQ(Y(), 50);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecays) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Fling(100);
  const float atRelease = Y();
  const float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 100);
  Frames(10);
  EXPECT_GT(Y(), atRelease);
  EXPECT_LT(scroll->velocity().y, v0);
  EXPECT_GT(scroll->velocity().y, 0);
  Frames(600);
  EXPECT_EQ(scroll->velocity().y, 0);
  // A press stops the movement at once.
  scroll->SetVelocity({0, 500});
  Press({0, 0});
  EXPECT_EQ(scroll->velocity().y, 0);
  Release({0, 0});
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnd) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVelocity({0, 20000});
  Frames(60);
  EXPECT_FLOAT_EQ(Y(), 600);  // 1000 of content in a 400 view
  EXPECT_EQ(scroll->velocity().y, 0);
  Press({0, 0});
  MoveTo({0, 20});
  MoveTo({0, 220});  // dragging past the end is held at the end
  EXPECT_FLOAT_EQ(Y(), 600);
  Release({0, 220});
}

TEST_F(ScrollRectTest, ElasticStretchesLessThanTheFingerAndReturns) {
  scroll->inertia = false;
  Press({0, 0});
  MoveTo({0, -20});
  MoveTo({0, -220});  // pulling down past the top
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -200);
  Release({0, -220});
  Frames(120);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionGetAndSet) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top edge visible
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 600);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 450);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
  // Content shorter than the view rests at its pivot's side and reads 0.
  content->SetSizeDelta({0, 300});
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesTheView) {
  GameObject& bar = AddRect(scroll->gameObject(), "Bar", {1, 0}, {1, 1}, {20, 0});
  GameObject& handle = AddRect(bar, "Handle", {0, 0}, {1, 1}, {0, 0});
  auto& sb = bar.AddComponent<Scrollbar>();
  sb.SetDirection(Scrollbar::Direction::BottomToTop);
  sb.SetHandleRect(handle.GetComponent<RectTransform>());
  scroll->SetVerticalScrollbar(&sb);
  Frames(1);
  EXPECT_FLOAT_EQ(sb.size(), 0.4f);
  EXPECT_FLOAT_EQ(sb.value(), 1);
  EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->anchorMin().y, 0.6f);
  sb.SetValue(0.5f);
  EXPECT_FLOAT_EQ(Y(), 300);
  scroll->SetVerticalNormalizedPosition(0);
  Frames(1);
  EXPECT_FLOAT_EQ(sb.value(), 0);
}

}  // namespace
