/*
 * Builds a whole screen from JSON and follows it through to a click: the text is parsed into a
 * prefab, instantiated under a canvas, and its list is filled with copies of the row found inside
 * the content. The checks then go from the settings read from the JSON, through the references
 * between components, to the rows shown and the pointer events that reach a row's button. The list
 * has to be initialised before rows can be looked up, and a row has to be laid out before its
 * screen position means anything.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A screen as a template would describe it: a list of rows, each with a label and a
// button, built from JSON and filled through the recycling list with real copies.
constexpr const char* kScreen = R"({
  "name": "Main",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "sortingOrder": 50, "overrideSorting": true}
  ],
  "children": [{
    "name": "Scroll View",
    "components": [
      {"type": "RectTransform", "sizeDelta": [600, 900]},
      {"type": "Image", "color": "FFFFFF40"},
      {"type": "RectMask2D"},
      {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "Clamped"},
      {"type": "LoopListView", "arrangement": "TopToBottom", "ItemSnapEnable": true,
       "mItemPrefabDataList": [{"mItemPrefabName": "ItemPrefab", "mPadding": 10}]}
    ],
    "children": [{
      "name": "Content",
      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "sizeDelta": [0, 0]}],
      "children": [{
        "name": "ItemPrefab",
        "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "sizeDelta": [0, 140]}],
        "children": [
          {"name": "lblLevel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
            {"type": "Label", "text": "0", "fontSize": 40, "alignment": "MiddleCenter", "color": "202020FF"}]},
          {"name": "picBG", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [120, 100],
             "anchoredPosition": [-70, 0]},
            {"type": "Image", "imageType": "Sliced"},
            {"type": "Button", "colors": {"pressedColor": "808080FF"}}]}
        ]
      }]
    }]
  }]
})";

using UiTemplateTest = UiTest;

TEST_F(UiTemplateTest, ScreenBuiltFromATemplateFillsItsListWithCopiedRows) {
  GameObject& root = MakeCanvas();
  GameObject& screen = Instantiate(*Prefab::Parse(kScreen, "Main.json"), &root.transform());
  auto* canvas = screen.GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 50);
  EXPECT_TRUE(canvas->overrideSorting());

  // Find looks a child up by name, so the names in the JSON and the strings here have to change
  // together.
  GameObject& view = screen.transform().Find("Scroll View")->gameObject();
  auto* list = view.GetComponent<LoopListView>();
  auto* scroll = view.GetComponent<ScrollRect>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(scroll, nullptr);
  // The JSON gives the content by name only; it must resolve to the RectTransform inside this
  // instance of the screen.
  EXPECT_EQ(scroll->content(), view.transform().Find("Content")->gameObject().GetComponent<RectTransform>());
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);

  // Starts at -1, which is no row index, so a click that never arrives cannot pass for row 0.
  int clicked = -1;
  list->InitListView(50, [&](LoopListView& l, int index) -> LoopListViewItem* {
    LoopListViewItem* item = l.NewListViewItem("ItemPrefab");
    item->transform().Find("lblLevel")->gameObject().GetComponent<Label>()->SetText(std::to_string(index + 1));
    // A recycled row comes back with its listener still attached. The flag makes sure each row
    // object gets just one, however often it is reused.
    if (!item->IsInitHandlerCalled) {
      item->IsInitHandlerCalled = true;
      auto* button = item->transform().Find("picBG")->gameObject().GetComponent<Button>();
      // The index is asked for at click time. Capturing the callback's index instead would tie a
      // reused row to the first place it was shown at.
      button->onClick.AddListener([&clicked, item] { clicked = item->ItemIndex(); });
    }
    return item;
  });
  // Rows starting within the 900-unit view and its 100-unit margin: 0, 150, ... 900.
  EXPECT_EQ(list->ShownItemCount(), 7);
  // Each of the 50 rows takes its height of 140 plus 10 of padding, 7500 in all, although only
  // seven row objects are shown.
  EXPECT_FLOAT_EQ(scroll->content()->rect().height, 50 * 150);
  LoopListViewItem* second = list->GetShownItemByIndex(1);
  ASSERT_NE(second, nullptr);
  auto* label = second->transform().Find("lblLevel")->gameObject().GetComponent<Label>();
  EXPECT_EQ(label->text(), "2");
  EXPECT_EQ(label->fontSize(), 40);
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  auto* button = second->transform().Find("picBG")->gameObject().GetComponent<Button>();
  // The hex pair 80 is 128, so each channel is 128 / 255, and the closing FF gives an alpha of 1.
  EXPECT_EQ(button->colors.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
  // The JSON names no target graphic for the button; the Image on the same object is expected to
  // serve.
  EXPECT_EQ(button->targetGraphic(), second->transform().Find("picBG")->gameObject().GetComponent<UiImage>());

  // Row 1's button: the view's top is at 900 / 2 above the centre; row 1 starts 150 below it.
  const UiRect b = button->gameObject().GetComponent<RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(b.width, 120);
  // The canvas centre is at y = 640 in world space, and the last 70 is half the row's height,
  // since the button is anchored to the row's middle: 870 in all.
  EXPECT_FLOAT_EQ(b.center().y, 640 + 450 - 150 - 70);
  // This is already in screen pixels, so it goes straight to ProcessPointer; Press and Release
  // would convert it a second time.
  const Vec2 at = button->gameObject().GetComponent<RectTransform>()->ScreenCenter();
  Events().ProcessPointer(0, TouchPhase::Began, at);
  Events().ProcessPointer(0, TouchPhase::Ended, at);
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(EventSystem::IsPointOverUi(at));
}

}  // namespace
