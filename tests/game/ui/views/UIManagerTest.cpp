/*
 * Checks how the UI manager creates, stacks, closes and looks up views. The tests open test views
 * through ui(), then read canvas sorting orders, active flags or GuiRecordingView::calls, a shared
 * log to which the views append their lifecycle calls in order. Closing finishes on a later frame,
 * so a test must step the engine before it sees a view hidden or a close callback run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "tests/game/ui/GameUiTestEnv.h"

namespace {

using UIManagerTest = GameUiTest;
using Calls = std::vector<std::string>;

// Dereferences Canvas(), so it must not be given a view without one, such as GuiBareView.
int OrderOf(UIBase* view) { return view->Canvas()->sortingOrder(); }

TEST_F(UIManagerTest, OpenedViewsStackFiftyAboveTheHighestActiveOne) {
  GuiViewA* a = ui().Open<GuiViewA>();
  EXPECT_EQ(OrderOf(a), 50);
  GuiViewB* b = ui().Open<GuiViewB>();
  EXPECT_EQ(OrderOf(b), 100);
  // B at 100 is now the highest, so A moves from 50 to 100 + 50 = 150.
  ui().Open<GuiViewA>();
  EXPECT_EQ(OrderOf(a), 150);
  // A is on top now: opening it again keeps it where it is.
  ui().Open<GuiViewA>();
  EXPECT_EQ(OrderOf(a), 150);
  ui().Open<GuiViewB>();
  EXPECT_EQ(OrderOf(b), 200);
  ui().Open<GuiViewB>();
  EXPECT_EQ(OrderOf(b), 200);
  EXPECT_EQ(ui().GetMaxOrder().first, 200);
  EXPECT_EQ(ui().GetMaxOrder().second, b);
}

TEST_F(UIManagerTest, ClosedViewsNoLongerCountInTheStacking) {
  GuiViewA* a = ui().Open<GuiViewA>();
  GuiViewB* b = ui().Open<GuiViewB>();
  ui().Close<GuiViewB>();
  engine.Step(0.1f);
  ASSERT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(ui().GetMaxOrder().second, a);
  // B had 100 before it closed. With only A active at 50, it gets 50 + 50 again, not 150.
  ui().Open<GuiViewB>();
  EXPECT_EQ(OrderOf(b), 100);
}

TEST_F(UIManagerTest, MaxLayerViewsAlwaysDrawAt9999AndViewsWithoutCanvasGetNoOrder) {
  ui().Open<GuiViewA>();
  GuiMaxView* top = ui().Open<GuiMaxView>();
  EXPECT_EQ(OrderOf(top), 9999);
  // The fixed 9999 counts as the highest order, so B lands at 9999 + 50 = 10049. Reopening the max
  // view does not lift it above B.
  GuiViewB* b = ui().Open<GuiViewB>();
  EXPECT_EQ(OrderOf(b), 10049);
  ui().Open<GuiMaxView>();
  EXPECT_EQ(OrderOf(top), 9999);

  GuiBareView* bare = ui().Open<GuiBareView>({1, 2});
  EXPECT_EQ(bare->Canvas(), nullptr);
  EXPECT_TRUE(bare->gameObject().activeSelf());
  EXPECT_EQ(GuiRecordingView::calls.back(), "GuiBareView.Open2");
}

TEST_F(UIManagerTest, CreationRunsInitViewThenOnActiveThenOpen) {
  ui().Open<GuiViewA>({std::string("x")});
  EXPECT_EQ(GuiRecordingView::calls, (Calls{"GuiViewA.InitView", "GuiViewA.OnActive", "GuiViewA.Open1"}));

  // An inactive template is enabled by the open itself, still before Open.
  GuiRecordingView::calls.clear();
  // Loading alone runs InitView and parents the view under the UI root; OnActive waits until Open
  // enables the object.
  GuiHiddenView* hidden = ui().LoadView<GuiHiddenView>();
  EXPECT_EQ(GuiRecordingView::calls, (Calls{"GuiHiddenView.InitView"}));
  EXPECT_EQ(hidden->transform().parent(), ui().UIRoot());
  ui().Open<GuiHiddenView>();
  EXPECT_EQ(GuiRecordingView::calls,
            (Calls{"GuiHiddenView.InitView", "GuiHiddenView.OnActive", "GuiHiddenView.Open0"}));
}

TEST_F(UIManagerTest, CloseOfTimeZeroHidesOnALaterFrameThenRunsTheCallback) {
  GuiViewA* a = ui().Open<GuiViewA>();
  GuiRecordingView::calls.clear();
  bool activeInCallback = true;
  int callbacks = 0;
  ui().Close<GuiViewA>([&] {
    activeInCallback = a->gameObject().activeSelf();
    GuiRecordingView::calls.push_back("callback");
    ++callbacks;
  });
  // Even with no delay the close is still pending here; the view goes down during the next step.
  EXPECT_TRUE(a->gameObject().activeSelf());
  engine.Step(0.1f);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(activeInCallback);
  EXPECT_EQ(GuiRecordingView::calls, (Calls{"GuiViewA.OnDisActive", "callback"}));
  // Cleared after one run: a plain close later runs nothing.
  ui().Open<GuiViewA>();
  // Closes through the view itself, so a callback left over from the first close would show up as
  // a second count.
  a->Close(0);
  engine.Step(0.1f);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(UIManagerTest, ClosingAnInactiveViewStillRunsTheCallbackAfterTheDelay) {
  ui().Open<GuiViewA>();
  ui().Close<GuiViewA>();
  engine.Step(0.1f);
  bool ran = false;
  // The view is already hidden, yet the 0.5 s delay still counts: nothing at 0.3 s, the callback
  // by 0.6 s.
  ui().Close<GuiViewA>([&] { ran = true; }, 0.5f);
  Run(0.3f);
  EXPECT_FALSE(ran);
  Run(0.3f);
  EXPECT_TRUE(ran);
}

TEST_F(UIManagerTest, ClosingAViewNeverLoadedDoesNothing) {
  bool ran = false;
  // With no loaded view the callback is dropped, not kept for later, and the close does not load
  // the view either.
  ui().Close<GuiViewB>([&] { ran = true; });
  Run(0.5f);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ui().GetView<GuiViewB>(), nullptr);
}

TEST_F(UIManagerTest, ReopeningDuringAPendingCloseKeepsTheViewUp) {
  GuiViewA* a = ui().Open<GuiViewA>();
  bool ran = false;
  ui().Close<GuiViewA>([&] { ran = true; }, 0.3f);
  // Opening cancels the pending close together with its callback; the run of 0.5 s goes well past
  // the 0.3 s it was due.
  ui().Open<GuiViewA>();
  Run(0.5f);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(ran);
}

TEST_F(UIManagerTest, TemplatesThatCannotMakeTheViewRaiseTheMissingResourceError) {
  const auto expectError = [](auto load, const std::string& name) {
    try {
      load();
      ADD_FAILURE() << name << " loaded";
    } catch (const ViewLoadError& e) {
      EXPECT_EQ(std::string(e.what()), "找不到资源文件错误！！！资源名：" + name);
    }
  };
  engine::log::Capture quiet;
  expectError([&] { ui().LoadView<GuiMissingView>(); }, "GuiMissingView");
  expectError([&] { ui().Open<GuiBroken>(); }, "GuiBroken");
  expectError([&] { ui().Open<GuiNoComponent>(); }, "GuiNoComponent");
  EXPECT_TRUE(ui().dicView.empty());
  EXPECT_TRUE(ui().listView.empty());
  // The failed loads must leave nothing under the root once a frame has passed.
  engine.Step(0.1f);
  EXPECT_EQ(ui().UIRoot()->childCount(), 0);
}

TEST_F(UIManagerTest, ChildLookupFindsTheLastVisitedOfDuplicateNamesInactiveIncluded) {
  GuiDupView* view = ui().Open<GuiDupView>();
  auto* label = view->GetChildElement<engine::Label>("lblText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "last");
  EXPECT_NE(view->GetChildElement<engine::Transform>("Hidden"), nullptr);
  // Name and component type must both match; a miss gives null, not an error.
  EXPECT_EQ(view->GetChildElement<engine::Label>("Panel"), nullptr);
  EXPECT_EQ(view->GetChildElement<engine::Label>("nothing"), nullptr);
  EXPECT_EQ(view->ViewName(), "GuiDupView");
}

}  // namespace
