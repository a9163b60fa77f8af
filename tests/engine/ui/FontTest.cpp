/*
 * Checks how a font behaves without a rasterizer and which characters of a text it reports as
 * missing.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/ui/FontRasterizer.h"

using namespace engine;

TEST(FontTest, WithoutARasterizerAFontLogsOneErrorAndMeasuresNothing) {
  InstallFontRasterizer(nullptr);  // the run-wide reset puts the desktop's back
  const std::string file = CC_ASSETS_DIR "/Font/DejaVuSans.ttf";
  Font font(file);
  // Capturing starts after the font is built, so the single entry counted below comes from the
  // calls that follow, however many of them need the rasterizer.
  log::Capture log;
  EXPECT_EQ(font.MeasureWidth(24, Font::kNormal, "Climb"), 0);
  EXPECT_EQ(font.MeasureWidth(32, Font::kBold, "Climb"), 0);
  EXPECT_FALSE(font.valid());
  EXPECT_EQ(font.LineSkip(24), 24);  // lines still advance
  std::vector<uint32_t> pixels(16 * 16, 0);
  font.RenderLine(24, Font::kNormal, "Climb", pixels, 16, 16, 0, 0);
  EXPECT_EQ(pixels, std::vector<uint32_t>(16 * 16, 0));
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(log::Level::Error, file + ": cannot open font: this build has no font rasterizer installed"));
}

TEST(FontTest, MissingCharactersAreListedOnceInOrderAndALineBreakIsNone) {
  Font font(CC_ASSETS_DIR "/Font/DejaVuSans.ttf");
  EXPECT_EQ(font.MissingCharacters("Climb 42%\n+1.25K"), U"");
  // The second 开始 adds nothing, 关 is appended where it first appears, and the space and Latin
  // letters are found in the font.
  EXPECT_EQ(font.MissingCharacters("开始 Play 开始关"), U"开始关");
  EXPECT_EQ(font.MissingCharacters("a\xFF"), U"");  // a stray byte draws as U+FFFD, which DejaVu has
  Font cjk(CC_ASSETS_DIR "/Font/NotoSansSC.otf");
  EXPECT_EQ(cjk.MissingCharacters("开始 Play"), U"");
}
