#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RenderStage.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Label.h"
#include "support/FreshRun.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(LabelLinesTest, BreaksAtSpacesCjkAndInsideOverlongWords) {
  // One unit per byte keeps the widths easy to follow.
  const auto measure = [](std::string_view s) { return static_cast<float>(s.size()); };
  std::vector<std::string> lines;
  // True when a word had to be broken inside.
  EXPECT_FALSE(Label::BreakLines("the quick brown fox", 10, measure, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"the quick", "brown fox"}));
  EXPECT_TRUE(Label::BreakLines("abcdefghijkl", 5, measure, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"abcde", "fghij", "kl"}));
  EXPECT_FALSE(Label::BreakLines("one\ntwo three", 0, measure, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two three"}));
  // Four ideographs: a break between two is no broken word.
  EXPECT_FALSE(Label::BreakLines("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 6, measure, lines));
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

TEST_F(LabelTest, BreaksAndFitsAlikeAtEveryScreenSizeAndDrawsInsideItsBox) {
  // Each case once as wrapped text in a box two lines high, once as a best-fit caption
  // too narrow for its largest size.
  struct Case {
    const char* text;
    Vec2 box;
    bool bestFit;
  };
  const Case cases[] = {{"Tap to fire the ball from cannon to cannon!", {300, 80}, false},
                        {"RESUME", {170, 80}, true},
                        {"A turning cannon: tap when it points where you want to go", {420, 200}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->SetText(c.text);
    label->rectTransform()->SetSizeDelta(c.box);
    label->SetResizeTextForBestFit(c.bestFit);
    label->SetResizeTextMaxSize(40);
    label->SetResizeTextMinSize(16);
    Screen::SetSize(720, 1280);
    Frame();
    const std::vector<std::string> lines = label->lines();
    const int size = label->usedFontSize();
    EXPECT_GE(lines.size(), c.bestFit ? 1u : 2u);
    for (const auto& [w, h] : {std::pair{450, 800}, {576, 1024}, {608, 1080}, {780, 1688}, {900, 1600}, {1440, 2560}}) {
      Screen::SetSize(w, h);
      Frame();
      EXPECT_EQ(label->lines(), lines) << w << "x" << h;
      EXPECT_EQ(label->usedFontSize(), size) << w << "x" << h;
      const float scale = static_cast<float>(w) / 720;
      EXPECT_LE(static_cast<float>(label->texture()->width()) / scale, c.box.x + 0.5f) << w << "x" << h;
    }
  }
}

TEST_F(LabelTest, BestFitShrinksRatherThanBreakAWordOrDropALine) {
  label->SetText("RESUME");
  label->rectTransform()->SetSizeDelta({150, 100});  // room for two lines at 40, one word of 6 letters at about 27
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMaxSize(40);
  label->SetResizeTextMinSize(10);
  Frame();
  EXPECT_EQ(label->lines(), std::vector<std::string>{"RESUME"});
  EXPECT_LT(label->usedFontSize(), 40);

  // Too long even at its smallest: every word stays, past the box.
  label->SetText("one two three four five six seven eight nine ten eleven twelve");
  label->rectTransform()->SetSizeDelta({100, 20});
  label->SetResizeTextMinSize(30);
  Frame();
  EXPECT_EQ(label->usedFontSize(), 30);
  EXPECT_GT(label->lines().size(), 4u);
  EXPECT_EQ(label->lines().back(), "twelve");
}

// The font a label without one falls back on belongs to the run: a run without a
// rasterizer must not leave the next one a font that cannot draw.
TEST_F(LabelTest, TheFallbackFontIsMadeAgainInEachRun) {
  InstallFontRasterizer(nullptr);
  {
    log::Capture quiet;  // "no font rasterizer installed"
    Frame();
  }
  EXPECT_TRUE(renderer.quads.empty());
  StartFreshRun();
  label->SetText("Level 13");
  Frame();
  EXPECT_EQ(renderer.quads.size(), 1u);
}

}  // namespace
