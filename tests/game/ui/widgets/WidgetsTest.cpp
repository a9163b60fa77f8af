/*
 * Drives the UI widgets through the engine as a player would: components are put on objects under
 * a shared canvas, time is stepped, and pointer handlers or button events are called directly. The
 * results are read from public fields, transforms, materials and sorting orders. Values that move
 * over time are checked after a run long enough for them to settle, while effects that must be
 * immediate are checked with no step in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Button.h"
#include "engine/scene/Template.h"
#include "game/ui/widgets/SequenceFrame.h"
#include "game/ui/widgets/AutoDisable.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/widgets/GolderShan.h"
#include "game/ui/widgets/OrderInView.h"
#include "game/ui/widgets/PageView.h"
#include "game/ui/widgets/SliderControl.h"
#include "game/ui/widgets/TweenDelay.h"
#include "game/ui/widgets/TweenOpen.h"
#include "game/ui/widgets/TweenTriggers.h"
#include "game/ui/widgets/UGUICenterOnChild.h"
#include "tests/game/ui/GameUiTestEnv.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

class WidgetsTest : public GameUiTest {
 protected:
  // The base set-up comes first, since the canvas is created in the scene it prepares.
  void SetUp() override {
    GameUiTest::SetUp();
    canvas = &engine::CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
  }

  // Adds a child of the given size and returns its rect. The parent takes ownership, and the
  // reference stays valid because only the owner changes.
  static RectTransform& AddBox(GameObject& parent, const char* name, Vec2 size) {
    auto obj = GameObject::CreateDetached(name);
    auto& rt = obj->AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    parent.AddChild(std::move(obj));
    return rt;
  }

  // A 600 x 400 scroll view whose content holds `pages` children of 600 x 400.
  engine::ScrollRect& MakeScroll(int pages) {
    RectTransform& view = AddBox(*canvas, "Scroll", {600, 400});
    RectTransform& content = AddBox(view.gameObject(), "Content", {600.0f * static_cast<float>(pages), 400});
    for (int i = 0; i < pages; ++i) AddBox(content.gameObject(), "Page", {600, 400});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    // With inertia off, the content moves only when a widget or the test moves it, so the
    // positions checked later are the pager's own.
    scroll.inertia = false;
    return scroll;
  }

  // Not owned: the scene holds the object, and SetUp makes a new one for each test.
  GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, PageViewTurnsPagesWithAndWithoutLoop) {
  engine::ScrollRect& scroll = MakeScroll(3);
  auto& pager = scroll.gameObject().AddComponent<PageView>();
  // The page count is read after one step, once the pager has had a frame to look at the scroll
  // view's content.
  engine.Step(0.02f);
  ASSERT_EQ(pager.totalPage, 3);
  EXPECT_EQ(pager.selectPage, 1);
  EXPECT_FALSE(scroll.vertical);

  // Pages count from 1. MoveLeft goes to the next page and MoveRight to the previous one, as the
  // content slides that way: from 2, left gives 3. At either end, loop wraps round (3 to 1, 1 to
  // 3); without it the page stays.
  struct Case {
    int from;
    bool left;
    bool loop;
    int to;
  };
  for (const Case& c : {Case{3, true, true, 1}, Case{1, false, true, 3}, Case{3, true, false, 3},
                        Case{1, false, false, 1}, Case{2, true, false, 3}}) {
    pager.ChangePage(c.from);
    if (c.left) pager.MoveLeft(c.loop);
    else pager.MoveRight(c.loop);
    EXPECT_EQ(pager.selectPage, c.to) << "from " << c.from << (c.left ? " left" : " right") << (c.loop ? " loop" : "");
  }

  pager.ChangePage(2);
  // Page 2 of 600-wide pages rests at -(2 - 1) * 600 = -600. The slide takes time, so it is given
  // 3 s to arrive.
  Run(3.0f, 0.02f);
  EXPECT_NEAR(scroll.content()->transform().localPosition().x, -600, 1);
}

// The limit is 0.3 * 600 = 180. A drag of 170 falls back to page 2, while 190 turns to page 3 when
// the content went left and to page 1 when it went right.
TEST_F(WidgetsTest, PageViewDragTurnsOnlyPastTheLimit) {
  engine::ScrollRect& scroll = MakeScroll(3);
  auto& pager = scroll.gameObject().AddComponent<PageView>();
  engine.Step(0.02f);
  pager.ChangePage(2);
  engine::PointerEventData e;
  engine::Transform& content = scroll.content()->transform();
  struct Case {
    float x;
    int page;
  };
  // Page 2 rests at -600; a page is 600 wide and the limit 30% of it.
  for (const Case& c : {Case{-600 - 170, 2}, Case{-600 - 190, 3}, Case{-600 + 190, 1}}) {
    pager.ChangePage(2);
    // Begin and end are called by hand with the content moved between them, which stands in for
    // the drag itself.
    pager.OnBeginDrag(e);
    content.SetLocalPosition({c.x, 0, 0});
    pager.OnEndDrag(e);
    EXPECT_EQ(pager.selectPage, c.page) << "released at " << c.x;
  }
}

TEST_F(WidgetsTest, PageViewWithoutAScrollViewSwitchesItselfOff) {
  engine::log::Capture log;
  // The canvas object has no ScrollRect, so the component turns itself off and warns as it is
  // added, before any step.
  auto& pager = canvas->AddComponent<PageView>();
  EXPECT_FALSE(pager.enabled());
  EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "PageView Component Need Activity ScrollRect !"));
}

TEST_F(WidgetsTest, CenterOnChildPlacesPagesEvenlyAndSnapsToTheNearest) {
  engine::ScrollRect& scroll = MakeScroll(5);
  scroll.vertical = false;
  auto& center = scroll.gameObject().AddComponent<UGUICenterOnChild>();
  // The grid must be set before Init, which works out the pages from its children.
  center.UIGrid = &scroll.content()->transform();
  int reported = -1;
  center.onMoveComplete = [&](int page) { reported = page; };
  center.Init();
  EXPECT_EQ(center.GetTotalPages(), 5);
  // Normalized positions are i / (pages - 1), so five pages lie 0.25 apart.
  EXPECT_EQ(center.pageArray, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  engine.Step(0.02f);

  engine::PointerEventData e;
  center.OnBeginDrag(e);
  // 0.6 is 0.1 away from page 2 at 0.5 and 0.15 away from page 3 at 0.75, so the release snaps to
  // index 2, counted from 0.
  scroll.SetHorizontalNormalizedPosition(0.6f);
  center.OnEndDrag(e);
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(center.GetCurrentPageIndex(), 2);
  Run(2.0f, 0.02f);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 0.01f);

  // From index 2 the first two calls reach 4, the last page; the third has nowhere to go and
  // changes nothing. ToLeft stops at 0 in the same way.
  center.ToRight();
  center.ToRight();
  center.ToRight();
  EXPECT_EQ(center.GetCurrentPageIndex(), 4);
  center.SetCurrentPageIndex(0);
  center.ToLeft();
  EXPECT_EQ(center.GetCurrentPageIndex(), 0);
  engine::log::Capture quiet;
  // Valid indexes are 0 to 4, so 5 is refused and the current page stays.
  center.SetCurrentPageIndex(5);
  EXPECT_EQ(center.GetCurrentPageIndex(), 0);
}

TEST_F(WidgetsTest, SliderSnapsToTheNearestOfFiveSteps) {
  RectTransform& bar = AddBox(*canvas, "Bar", {400, 40});
  RectTransform& area = AddBox(bar.gameObject(), "Area", {400, 40});
  RectTransform& handle = AddBox(area.gameObject(), "Handle", {40, 40});
  auto& scrollbar = bar.gameObject().AddComponent<engine::Scrollbar>();
  scrollbar.SetHandleRect(&handle);
  auto& slider = bar.gameObject().AddComponent<SliderControl>();
  slider.m_Scrollbar = &scrollbar;
  engine::PointerEventData e;

  // Steps lie 0.25 apart and a value halfway between two goes to the lower one: 0.125 gives 0,
  // 0.375 gives 0.25 and 0.875 gives 0.75, while 0.126 is already nearer to 0.25.
  struct Case {
    float released;
    float target;
  };
  for (const Case& c : {Case{0.125f, 0}, Case{0.126f, 0.25f}, Case{0.375f, 0.25f}, Case{0.6f, 0.5f},
                        Case{0.875f, 0.75f}, Case{0.9f, 1}}) {
    slider.OnPointerDown(e);
    scrollbar.SetValue(c.released);
    slider.OnPointerUp(e);
    EXPECT_FLOAT_EQ(slider.mTargetValue, c.target) << "released at " << c.released;
    Run(2.0f, 0.02f);
    // The slide ends exactly on the step and clears mNeedMove, so the bar is not pulled any
    // further.
    EXPECT_FLOAT_EQ(scrollbar.value(), c.target);
    EXPECT_FALSE(slider.mNeedMove);
  }

  // Buttons count from 1, so button 4 means (4 - 1) * 0.25 = 0.75.
  slider.OnButtonClick(4);
  Run(2.0f, 0.02f);
  EXPECT_FLOAT_EQ(scrollbar.value(), 0.75f);
  engine::log::Capture log;
  // There is no seventh step: the call logs an error and leaves the target at 0.75.
  slider.OnButtonClick(7);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "!!!!!"));
  EXPECT_FLOAT_EQ(slider.mTargetValue, 0.75f);
}

TEST_F(WidgetsTest, AutoDisableHidesItsObjectAfterEachShowing) {
  GameObject& g = engine::CreateGameObject("Flash");
  auto& timer = g.AddComponent<AutoDisable>();
  timer.time = 2;
  // The second round shows that the 2 s are counted afresh on each showing: still up after 1.9 s,
  // hidden by 2.2 s.
  for (int round = 0; round < 2; ++round) {
    g.SetActive(true);
    Run(1.9f);
    EXPECT_TRUE(g.activeSelf()) << "round " << round;
    Run(0.3f);
    EXPECT_FALSE(g.activeSelf()) << "round " << round;
  }
}

TEST_F(WidgetsTest, OnOpenTweensReplayFromTheStartEachTimeTheObjectIsShown) {
  auto detached = GameObject::CreateDetached("Panel");
  auto& tween = detached->AddComponent<engine::TweenScale>();
  tween.tweenTrigger = static_cast<int32_t>(TweentriggerType::_onOpen);
  tween.from = {0, 0, 1};
  tween.duration = 0.5f;
  GameObject& panel = canvas->AddChild(std::move(detached));
  // The test never adds a TweenOpen; the _onOpen trigger on the tween brings one along.
  ASSERT_NE(panel.GetComponent<TweenOpen>(), nullptr);
  Run(1.0f);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1);
  panel.SetActive(false);
  panel.SetActive(true);
  // Read with no step after showing, so the tween must jump back to its start scale at once, or
  // the panel would flash at full size for a frame.
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0);
  Run(1.0f);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1);
}

TEST_F(WidgetsTest, GoldenShimmerPingPongsTheMaterialValueWhileGolden) {
  GameObject& g = engine::CreateGameObject("Skin");
  auto& sprite = g.AddComponent<engine::SpriteRenderer>();
  auto& shan = g.AddComponent<GolderShan>();
  Run(1.0f);
  // Until IsGolden(true) is called the material value is not even written, however long the object
  // lives.
  EXPECT_FALSE(sprite.material().HasFloat("_Size"));
  shan.IsGolden(true);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    Run(0.2f);
    seen.push_back(sprite.material().GetFloat("_Size"));
  }
  // 0.2 per sample: up from 0.3 to the 0.7 cap, down to 0.3, up again.
  const std::vector<float> expected{0.5f, 0.7f, 0.5f, 0.3f, 0.5f, 0.7f};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.01f) << "sample " << i;
}

// An adjuster adds its orderInView to the order of the canvas above it: 150 + 2 = 152 for the
// nested canvas and 150 + 5 = 155 for the particles.
TEST_F(WidgetsTest, OrderAdjustersDrawAboveTheirView) {
  canvas->GetComponent<engine::Canvas>()->SetSortingOrder(150);
  auto nested = GameObject::CreateDetached("Nested");
  nested->AddComponent<RectTransform>();
  auto& inner = nested->AddComponent<engine::Canvas>();
  nested->AddComponent<CanvasOrderInView>().orderInView = 2;
  auto effect = GameObject::CreateDetached("Effect");
  auto& adjuster = effect->AddComponent<EffectOrderInView>();
  adjuster.orderInView = 5;
  // The particle system sits on a child of the adjuster's object, so the adjuster has to reach
  // down to its children.
  auto spark = GameObject::CreateDetached("Spark");
  auto& ps = spark->AddComponent<engine::ParticleSystem>();
  effect->AddChild(std::move(spark));
  canvas->AddChild(std::move(nested));
  GameObject& e = canvas->AddChild(std::move(effect));
  engine.Step(0.02f);
  EXPECT_TRUE(inner.overrideSorting());
  EXPECT_EQ(inner.sortingOrder(), 152);
  EXPECT_EQ(ps.sortingOrder(), 155);
  // Taken again on every showing, after the view moved up.
  canvas->GetComponent<engine::Canvas>()->SetSortingOrder(200);
  e.SetActive(false);
  e.SetActive(true);
  EXPECT_EQ(ps.sortingOrder(), 205);
}

TEST_F(WidgetsTest, WorldPointsLandOnTheMatchingUiPoint) {
  GameObject& cam = engine::CreateGameObject("Main Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().SetOrthographicSize(6.4f);  // 100 pixels per unit on 1280
  engine.Step(0.02f);
  // Brings the canvas layout up to date before its rect is used for the conversion.
  engine::Canvas::UpdateCanvases();
  // The camera looks at the world origin, so (1, 2) at 100 pixels per unit lands 100 right of and
  // 200 above the canvas centre.
  const Vec2 p = WorldToUI({1, 2, 0}, *canvas->GetComponent<RectTransform>());
  EXPECT_NEAR(p.x, 100, 0.5f);
  EXPECT_NEAR(p.y, 200, 0.5f);
}

TEST_F(WidgetsTest, SequenceFrameOnAUiImageShowsEachFrameThenCompletes) {
  auto detached = GameObject::CreateDetached("Frames");
  detached->AddComponent<RectTransform>();
  auto& image = detached->AddComponent<engine::UiImage>();
  auto& frames = detached->AddComponent<SequenceFrame>();
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // Separate sprites over separate textures, so the pointer comparisons below can tell the frames
  // apart.
  for (int i = 0; i < 4; ++i)
    sprites.push_back(engine::Sprite::FullImage(std::make_shared<engine::Texture>(1, 1, std::vector<uint32_t>{0u})));
  frames.SpriteArray = sprites;
  int completions = 0;
  frames.onComplete = [&completions] { ++completions; };
  // The sprites and callback are set before the object joins the canvas, because the first frame
  // is shown right then, without a step.
  canvas->AddChild(std::move(detached));
  EXPECT_TRUE(frames.isUI);
  EXPECT_EQ(image.sprite(), sprites[0]);
  // 0.03 s a step: a frame (over 0.1 s) lasts 4 steps.
  std::vector<std::shared_ptr<engine::Sprite>> shown;
  // 4 frames of 4 steps fill the 16 steps, so the completion falls within the loop.
  for (int i = 0; i < 16; ++i) {
    engine.Step(0.03f);
    // Only changes are noted, so a sequence that started over would add a fifth entry.
    if (shown.empty() || shown.back() != image.sprite()) shown.push_back(image.sprite());
  }
  EXPECT_EQ(shown, sprites);
  EXPECT_EQ(completions, 1);
}

}  // namespace

namespace {

// A tween whose delay two buttons switch through the TweenDelay placed beside it.
constexpr const char* kDelayedTween = R"({
  "name": "Panel",
  "components": [
    {"type": "RectTransform"},
    {"type": "TweenScale", "delay": 0.2, "duration": 0.5},
    {"type": "TweenDelay", "changeDelay": 0.75}
  ],
  "children": [
    {"name": "Later", "components": [{"type": "RectTransform"}, {"type": "Button",
      "onClick": [{"target": "..", "component": "TweenDelay", "method": "ChangeDelay"}]}]},
    {"name": "Again", "components": [{"type": "RectTransform"}, {"type": "Button",
      "onClick": [{"target": "..", "component": "TweenDelay", "method": "RecoveryDelay"}]}]}
  ]
})";

}  // namespace

TEST_F(WidgetsTest, PlacedTweenDelaySwitchesItsTweensDelayWhenItsButtonsAreClicked) {
  GameObject& panel = engine::Instantiate(*engine::Prefab::Parse(kDelayedTween, "Panel.json"), &canvas->transform());
  auto& tween = *panel.GetComponent<engine::Tweener>();
  auto& delay = *panel.GetComponent<TweenDelay>();
  // The template names no tween; the component finds the one on its own object and remembers its
  // 0.2 s delay, which RecoveryDelay later restores.
  EXPECT_EQ(delay.myTween, &tween);
  EXPECT_FLOAT_EQ(delay.currDelay, 0.2f);
  auto click = [&](const char* name) {
    // Invoking the event directly tests the binding from the template, where \"..\" leads from the
    // button to the panel.
    panel.transform().Find(name)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  };
  click("Later");
  EXPECT_FLOAT_EQ(tween.delay, 0.75f);
  click("Again");
  EXPECT_FLOAT_EQ(tween.delay, 0.2f);

  // Never below 0.
  std::string shorter = kDelayedTween;
  // Swaps the four characters of 0.75 for -1, so the same template asks for a negative delay,
  // which ends up as 0.
  shorter.replace(shorter.find("0.75"), 4, "-1");
  GameObject& other = engine::Instantiate(*engine::Prefab::Parse(shorter, "Panel.json"), &canvas->transform());
  other.transform().Find("Later")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(other.GetComponent<engine::Tweener>()->delay, 0);
}
