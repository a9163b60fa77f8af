/*
 * Drives a simulated pointer over small UI trees and checks which object is hit and which handlers
 * run. Boxes with an image serve as targets; Probe writes the events it handles to a log shared
 * through g_log, while ClickOnly just counts clicks. The tests go from picking a target, through
 * bubbling, drags and cancelled clicks, to buttons. The last one sends its tap through the input
 * stage and the engine's frames instead of the test helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null otherwise. Probe
// writes through it unchecked, so its handlers must not run outside that span.
std::vector<std::string>* g_log = nullptr;

struct Probe : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
               IDragHandler, IEndDragHandler {
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  void Log(const char* what) { g_log->push_back(name + "." + what); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
};

struct ClickOnly : Behaviour, IPointerClickHandler {
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  GameObject& Target(GameObject& parent, const char* name, Vec2 size, Vec2 pos = {}) {
    GameObject& g = AddBox(parent, name, size, pos);
    g.AddComponent<UiImage>();
    return g;
  }
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostTargetWinsByCanvasOrderThenHierarchy) {
  GameObject& back = MakeCanvas("back", 0);
  GameObject& front = MakeCanvas("front", 10);
  GameObject& a = Target(back, "a", {200, 200});
  GameObject& b = Target(back, "b", {200, 200});  // later sibling: over a
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({0, 0}))->gameObject(), &b);
  // c spans x 55 to 105 and b spans -100 to 100, so both lie under 80, where the higher sorting
  // order wins. At 0 the front canvas has nothing and b is hit again.
  GameObject& c = Target(front, "c", {50, 50}, {80, 0});
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({80, 0}))->gameObject(), &c);
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({0, 0}))->gameObject(), &b);
  // The back canvas moves above: its children cover the front canvas.
  back.GetComponent<Canvas>()->SetSortingOrder(20);
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({80, 0}))->gameObject(), &b);
  // Children sit over their parents; inactive objects and non-targets do not count.
  GameObject& child = Target(a, "child", {20, 20});
  b.SetActive(false);
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({0, 0}))->gameObject(), &child);
  child.GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({0, 0}))->gameObject(), &a);
  a.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(&EventSystem::Raycast(ScreenAt({80, 0}))->gameObject(), &c);
  // Nothing is left here: b is inactive, child is no raycast target, and the group on a stops a
  // from blocking.
  EXPECT_EQ(EventSystem::Raycast(ScreenAt({0, 0})), nullptr);
}

// The dot reaches only 5 units from its centre, yet a point 21 away hits and one 23 away misses,
// so the enlarged area ends between them.
TEST_F(EventSystemTest, SmallTargetsAreHitAsIfTheyWereTouchSized) {
  GameObject& canvas = MakeCanvas();
  Target(canvas, "dot", {10, 10});
  EXPECT_NE(EventSystem::Raycast(ScreenAt({21, 0})), nullptr);
  EXPECT_EQ(EventSystem::Raycast(ScreenAt({23, 0})), nullptr);
}

// The row spans y 30 to 130 and the view -50 to 50, so only 30 to 50 shows: 40 hits, while 70 is
// on the row but cut off by the mask.
TEST_F(EventSystemTest, MaskedOutPartsAreNotHit) {
  GameObject& canvas = MakeCanvas();
  GameObject& view = AddBox(canvas, "view", {100, 100});
  view.AddComponent<RectMask2D>();
  Target(view, "row", {100, 100}, {0, 80});  // half outside the view
  EXPECT_NE(EventSystem::Raycast(ScreenAt({0, 40})), nullptr);
  EXPECT_EQ(EventSystem::Raycast(ScreenAt({0, 70})), nullptr);
}

TEST_F(EventSystemTest, ClickBubblesToTheNearestHandlerAndDragCancelsIt) {
  Screen::SetSize(1080, 1920);  // threshold 10 reference units = 15 px
  GameObject& canvas = MakeCanvas();
  GameObject& scroll = Target(canvas, "scroll", {400, 400});
  scroll.AddComponent<Probe>("scroll");
  GameObject& button = Target(scroll, "button", {100, 100});
  button.AddComponent<ClickOnly>();
  GameObject& icon = Target(button, "icon", {50, 50});

  // A tap on the icon clicks the button (first ancestor with a click handler); the
  // press goes to the nearest down handler, the scroll view.
  Tap({0, 0});
  // The nearest down handler is on scroll and the nearest click handler is on button. The two
  // differ, so neither object gets a click, and the log holds no scroll.click.
  EXPECT_EQ(button.GetComponent<ClickOnly>()->clicks, 0);  // press taken by the scroll's down handler
  EXPECT_EQ(log, (std::vector<std::string>{"scroll.down", "scroll.up"}));
  log.clear();

  // With the probe disabled no ancestor takes the press, so it belongs to the button's click
  // handler and the click can complete.
  scroll.GetComponent<Probe>()->SetEnabled(false);
  Press({0, 0});
  MoveTo({0, 9});  // 13.5 px: under the threshold
  Release({0, 9});
  EXPECT_EQ(button.GetComponent<ClickOnly>()->clicks, 1);
  (void)icon;

  scroll.GetComponent<Probe>()->SetEnabled(true);
  log.clear();
  Press({0, 0});
  MoveTo({0, 11});  // past the threshold: the press becomes a drag
  MoveTo({0, 30});
  Release({0, 30});
  // The first move, 11 units or 16.5 px, brings both begin and a first drag; the second brings one
  // more drag. On release, up comes before end and no click follows.
  EXPECT_EQ(log, (std::vector<std::string>{"scroll.down", "scroll.begin", "scroll.drag", "scroll.drag",
                                           "scroll.up", "scroll.end"}));
  EXPECT_EQ(button.GetComponent<ClickOnly>()->clicks, 1);
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedObjectIsNoClick) {
  GameObject& canvas = MakeCanvas();
  GameObject& a = Target(canvas, "a", {100, 100}, {-100, 0});
  auto& clicks = a.AddComponent<ClickOnly>();
  Target(canvas, "b", {100, 100}, {100, 0});
  // a spans x -150 to -50 and b 50 to 150, so the release lands on another object. The tap
  // afterwards shows that the lost click does not block the next one.
  Press({-100, 0});
  Release({100, 0});
  EXPECT_EQ(clicks.clicks, 0);
  Tap({-100, 0});
  EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintsAndRespectsInteractable) {
  GameObject& canvas = MakeCanvas();
  GameObject& g = Target(canvas, "btn", {200, 100});
  auto& button = g.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  UiImage& image = *g.GetComponent<UiImage>();

  Press({0, 0});
  EXPECT_EQ(image.tint(), button.colors.pressedColor);
  Release({0, 0});
  EXPECT_EQ(image.tint(), button.colors.normalColor);
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  // No frame runs between the setter and this check, so the tint must change within the call.
  EXPECT_EQ(image.tint(), button.colors.disabledColor);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(true);
  g.AddComponent<CanvasGroup>().interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  // A listener may rebind the button while it runs (remove all, add one).
  g.GetComponent<CanvasGroup>()->interactable = true;
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([&] {
    ++clicks;
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { clicks += 10; });
  });
  // clicks goes from 1 to 2 here: the running listener replaces itself, and the new one does not
  // run in the same call. The tap then adds 10, giving 12.
  button.onClick.Invoke();
  Tap({0, 0});
  EXPECT_EQ(clicks, 12);
}

TEST_F(EventSystemTest, InjectedTapsReachButtonsThroughTheFrame) {
  InputSystem input;
  // The input system lives on this test's stack, so it is taken off the engine again before the
  // function returns.
  engine.SetStage(StageSlot::Input, &input);
  GameObject& canvas = MakeCanvas();
  auto& button = Target(canvas, "btn", {200, 100}).AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Events();
  Input::InjectTap(ScreenAt({0, 0}));
  for (int i = 0; i < 3; ++i) engine.Step(0.016f);
  EXPECT_EQ(clicks, 1);
  engine.SetStage(StageSlot::Input, nullptr);
}

}  // namespace
