#include "engine/ui/ttf/TtfFontRasterizer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

using namespace engine;

// Fonts kept in static caches go after the rasterizer at exit: their faces must still
// work and close, and SDL_ttf must stop only when the last of them is gone.
TEST(TtfFontRasterizerTest, AFaceOutlivingItsRasterizerWorksAndClosesLast) {
  std::ifstream in(CC_ASSETS_DIR "/Font/DejaVuSans.ttf", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty());
  const int before = TTF_WasInit();

  auto rasterizer = MakeTtfFontRasterizer();
  std::string error;
  std::unique_ptr<FontFace> face = rasterizer->OpenFace(file, 24, error);
  ASSERT_NE(face, nullptr) << error;
  const int width = face->MeasureWidth(Font::kNormal, "Climb");
  EXPECT_GT(width, 0);

  rasterizer.reset();
  EXPECT_EQ(TTF_WasInit(), before + 1);  // held by the face
  EXPECT_EQ(face->MeasureWidth(Font::kNormal, "Climb"), width);
  face.reset();
  EXPECT_EQ(TTF_WasInit(), before);
}

TEST(TtfFontRasterizerTest, BytesThatAreNoFontSayWhy) {
  auto rasterizer = MakeTtfFontRasterizer();
  const std::vector<uint8_t> junk(64, 7);
  std::string error;
  EXPECT_EQ(rasterizer->OpenFace(junk, 24, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A line is measured before it is drawn: one taller than any label (as a damaged font's
// metrics can make it) is refused instead of allocated.
TEST(TtfFontRasterizerTest, ALineFarTallerThanAnyLabelIsNotDrawn) {
  std::ifstream in(CC_ASSETS_DIR "/Font/DejaVuSans.ttf", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto rasterizer = MakeTtfFontRasterizer();
  std::string error;
  std::vector<uint8_t> coverage;
  int width = 0, height = 0;
  const auto normal = rasterizer->OpenFace(file, 24, error);
  ASSERT_NE(normal, nullptr) << error;
  EXPECT_TRUE(normal->RenderLine(Font::kNormal, "Climb", coverage, width, height));
  const auto huge = rasterizer->OpenFace(file, 4000, error);
  ASSERT_NE(huge, nullptr) << error;
  EXPECT_FALSE(huge->RenderLine(Font::kNormal, "Climb", coverage, width, height));
}
