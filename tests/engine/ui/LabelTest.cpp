/*
 * Checks how a label splits text into lines and when it draws its texture again. BreakLines is
 * tested alone with a made-up measure; the other tests step the engine with a render stage whose
 * recording renderer keeps the quads, and read the result from those quads and from the label
 * itself. Changes are followed by a Frame() before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderStage.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(LabelLinesTest, BreaksAtSpacesCjkAndInsideOverlongWords) {
  // One unit per byte keeps the widths easy to follow.
  const auto measure = [](std::string_view s) { return static_cast<float>(s.size()); };
  std::vector<std::string> lines;
  // "the quick" takes 9 of the 10 units and " brown" would make it 15, so the line ends there and
  // the space is dropped.
  Label::BreakLines("the quick brown fox", 10, measure, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"the quick", "brown fox"}));
  Label::BreakLines("abcdefghijkl", 5, measure, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"abcde", "fghij", "kl"}));
  // A width of 0 turns wrapping off; only the newline breaks.
  Label::BreakLines("one\ntwo three", 0, measure, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two three"}));
  // Each ideograph is 3 bytes, so two fill the 6 units, and the cut falls between characters.
  Label::BreakLines("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 6, measure, lines);  // four ideographs
  EXPECT_EQ(lines, (std::vector<std::string>{"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}));
}

class LabelTest : public UiTest {
 protected:
  void SetUp() override {
    engine.SetStage(StageSlot::Render, &stage);
    label = &AddBox(MakeCanvas(), "lbl", {300, 100}).AddComponent<Label>();
    label->SetText("Level 12");
    label->SetFontSize(30);
  }
  // The stage is a member of this fixture, so the engine must let go of it before the fixture is
  // destroyed.
  void TearDown() override { engine.SetStage(StageSlot::Render, nullptr); }
  void Frame() { engine.Step(0.016f); }

  RecordingRenderer renderer;
  RenderStage stage{&renderer};
  Label* label = nullptr;
};

TEST_F(LabelTest, RasterisesOnlyWhenWhatItShowsChanges) {
  Frame();
  ASSERT_EQ(label->rasterCount(), 1u);
  ASSERT_EQ(renderer.quads.size(), 1u);
  const Texture* tex = renderer.quads[0].texture;
  ASSERT_NE(tex, nullptr);
  const uint64_t rev = tex->revision();
  Frame();
  label->SetColor({1, 0, 0, 1});  // colour is applied when drawing
  label->SetText("Level 12");     // the same text
  Frame();
  EXPECT_EQ(label->rasterCount(), 1u);
  EXPECT_EQ(tex->revision(), rev);
  EXPECT_EQ(renderer.quads[0].color, (Color{1, 0, 0, 1}));

  label->SetText("Level 13");
  Frame();
  Frame();
  EXPECT_EQ(label->rasterCount(), 2u);
  label->rectTransform()->SetSizeDelta({320, 100});
  Frame();
  EXPECT_EQ(label->rasterCount(), 3u);
  const int before = label->texture()->height();
  Screen::SetSize(1080, 1920);  // the canvas scale changes: glyphs are drawn 1.5 times larger
  Frame();
  EXPECT_EQ(label->rasterCount(), 4u);
  EXPECT_NEAR(label->texture()->height(), before * 1.5, 3);
}

TEST_F(LabelTest, AlignsWrapsAndFits) {
  label->SetAlignment(TextAnchor::UpperRight);
  Frame();
  ASSERT_EQ(renderer.quads.size(), 1u);
  // The canvas centre is at (360, 640) on the screen and y runs down, so half of the 300x100 box
  // puts this corner at (510, 590).
  const auto& c = renderer.quads[0].corners;
  EXPECT_NEAR(c[1].x, 360 + 150, 0.01f);  // top-right corner on the box's top-right
  EXPECT_NEAR(c[1].y, 640 - 50, 0.01f);
  const int oneLine = label->texture()->height();

  label->SetText("a long line of text that cannot fit in three hundred units");
  Frame();
  EXPECT_GT(label->texture()->height(), oneLine);
  EXPECT_LE(label->texture()->width(), 300);
  EXPECT_LE(label->texture()->height(), 100);  // truncated to the box

  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMaxSize(60);
  label->SetResizeTextMinSize(8);
  Frame();
  // Best fit picks from 8 to 60, so the set size of 30 is no lower limit; the long text needs
  // less.
  EXPECT_LT(label->usedFontSize(), 30);
  label->SetText("");
  Frame();
  EXPECT_TRUE(renderer.quads.empty());
}

}  // namespace
