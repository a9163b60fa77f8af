/*
 * Checks the path from a JSON shape description to pixels and on to a sprite. ParseShape turns the
 * text into a ShapeDesc or an error message, RasterizeShape turns the description into an image,
 * and single pixels of that image are probed for full or zero alpha. Descriptions that must be
 * refused are matched against a fragment of their error message. The last tests go through
 * LoadShapeSprite and LoadPngSprite, which start from a path on disk and have to name that path
 * when they fail.
 */
#include "engine/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include "engine/render/RenderAssets.h"

using namespace engine;

namespace {

// Pixels are packed with red in the top byte and alpha in the lowest, so the mask keeps alpha
// alone.
uint8_t Alpha(const Image& img, int x, int y) { return static_cast<uint8_t>(img.At(x, y) & 0xFF); }

// A failed parse is reported with its message and then yields a default ShapeDesc, so the caller
// carries on to its own checks instead of reading an empty optional.
ShapeDesc Parse(const std::string& json) {
  std::string error;
  auto s = ParseShape(json, error);
  EXPECT_TRUE(s.has_value()) << error;
  return s.value_or(ShapeDesc{});
}

TEST(ShapeRasterizerTest, ShapesHaveTheirSizeAndCoverage) {
  struct Case {
    const char* json;
    int w, h;
    // Probes must read exactly 255 or exactly 0, so choose points clear of the soft edge. In the
    // 64 px circle, pixel (6,6) has its centre 25.5 px from the middle on both axes, about 36 px
    // away and well beyond the radius of 32.
    std::vector<std::pair<int, int>> inside, outside;
  };
  const Case cases[] = {
      {R"({"shape":"circle","width":64,"height":64})", 64, 64, {{32, 32}, {2, 32}, {32, 61}}, {{0, 0}, {63, 63}, {6, 6}}},
      {R"({"shape":"ring","width":64,"height":64,"thickness":8})", 64, 64, {{3, 32}, {32, 60}}, {{32, 32}, {20, 32}, {0, 0}}},
      // A quarter arc from the top round to the right: the band there, nothing elsewhere.
      {R"({"shape":"ring","width":64,"height":64,"thickness":8,"sweep":90})", 64, 64, {{32, 3}, {54, 10}, {60, 32}},
       {{3, 32}, {32, 60}, {10, 10}, {32, 32}}},
      {R"({"shape":"rect","width":30,"height":10})", 30, 10, {{0, 0}, {29, 9}, {15, 5}}, {}},
      {R"({"shape":"roundedRect","width":100,"height":40,"radius":16})", 100, 40, {{50, 0}, {0, 20}, {8, 8}}, {{0, 0}, {99, 39}}},
      {R"({"shape":"triangle","width":40,"height":40})", 40, 40, {{20, 3}, {2, 38}, {37, 38}, {20, 20}}, {{2, 2}, {37, 2}}},
      {R"({"shape":"capsule","width":100,"height":30})", 100, 30, {{2, 15}, {50, 1}, {97, 15}}, {{0, 0}, {99, 0}, {99, 29}}},
      {R"({"shape":"capsule","width":20,"height":90})", 20, 90, {{10, 2}, {1, 45}, {10, 87}}, {{0, 0}, {19, 89}}},
      // A hexagon with a corner at the top, and turned by 30 degrees a side at the top.
      {R"({"shape":"polygon","width":64,"height":64,"sides":6})", 64, 64, {{32, 3}, {32, 32}, {6, 32}}, {{2, 2}, {2, 32}}},
      {R"({"shape":"polygon","width":64,"height":64,"sides":6,"rotation":30})", 64, 64, {{32, 6}, {3, 32}}, {{32, 2}, {6, 6}}},
      // A five-pointed star: its tip, and the notch between the two lower points.
      {R"({"shape":"polygon","width":64,"height":64,"sides":5,"inner":0.4})", 64, 64, {{32, 7}, {32, 32}, {32, 40}},
       {{32, 52}, {10, 10}, {54, 10}}},
      // Hatched: the solid rim, the stripes inside it, and the gaps between them.
      {R"({"shape":"rect","width":64,"height":64,"hatch":[16,6],"hatchAngle":0,"border":4})", 64, 64,
       {{1, 32}, {62, 32}, {32, 1}, {39, 32}, {23, 32}}, {{31, 32}, {47, 20}, {15, 40}}},
  };
  for (const Case& c : cases) {
    const Image img = RasterizeShape(Parse(c.json));
    // The size is asserted before any probe because the coordinates only make sense in an image of
    // that size; a mismatch ends the whole test, later cases included.
    ASSERT_EQ(img.width, c.w) << c.json;
    ASSERT_EQ(img.height, c.h) << c.json;
    for (auto [x, y] : c.inside) EXPECT_EQ(Alpha(img, x, y), 255) << c.json << " at " << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(Alpha(img, x, y), 0) << c.json << " at " << x << "," << y;
    // Alpha is masked out, so the colour must be white even where nothing is drawn, as at the
    // bottom of the quarter arc. Filtering across an edge then mixes in no darker colour.
    EXPECT_EQ(img.At(c.w / 2, c.h - 1) & 0xFFFFFF00u, 0xFFFFFF00u) << "white";
  }
}

TEST(ShapeRasterizerTest, EdgesAreAntialiased) {
  const Image img = RasterizeShape(Parse(R"({"shape":"circle","width":64,"height":64})"));
  int partial = 0;
  for (int x = 0; x < 64; ++x) {
    const uint8_t a = Alpha(img, x, 20);
    partial += a > 0 && a < 255;
  }
  // Row 20 has its centre 11.5 px above the middle, where the circle reaches about 29.86 px to
  // each side. The edges fall near x = 2.14 and 61.86, inside pixels 2 and 61.
  EXPECT_EQ(partial, 2);  // one soft pixel at each edge of the row
}

TEST(ShapeRasterizerTest, InvalidDescriptionsSayWhy) {
  // Each pair holds a description and a fragment its error must contain. The huge numbers cover
  // two limits: 1e30 fits a float but no int, while 1e98 and -1e40 are beyond float itself.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not a JSON object"},
      {R"({"shape":"star","width":8,"height":8})", "\"shape\""},
      {R"({"shape":"rect","width":0,"height":8})", "\"width\""},
      {R"({"shape":"rect","width":5000,"height":8})", "4096"},
      {R"({"shape":"rect","width":8,"height":1e30})", "4096"},
      {R"({"shape":"rect","width":"wide","height":8})", "wrong type"},
      {R"({"shape":"ring","width":8,"height":8})", "thickness"},
      {R"({"shape":"ring","width":8,"height":8,"thickness":2,"sweep":0})", "sweep"},
      {R"({"shape":"rect","width":8,"height":8,"pivot":[1]})", "pivot"},
      {R"({"shape":"rect","width":8,"height":8,"pixelsPerUnit":0})", "pixelsPerUnit"},
      {R"({"shape":"polygon","width":8,"height":8})", "sides"},
      {R"({"shape":"polygon","width":8,"height":8,"sides":5555555555550.42})", "sides"},
      {R"({"shape":"polygon","width":8,"height":8,"sides":-1e30})", "sides"},
      {R"({"shape":"ring","width":8,"height":8,"thickness":1e98})", "out of range"},
      {R"({"shape":"rect","width":8,"height":8,"pivot":[0.5,-1e40]})", "out of range"},
      {R"({"shape":"polygon","width":8,"height":8,"sides":5,"inner":0})", "inner"},
      {R"({"shape":"rect","width":8,"height":8,"hatch":[4,4]})", "hatch"},
      {R"({"shape":"rect","width":8,"height":8,"hatch":8})", "hatch"},
  };
  for (const auto& [json, expected] : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(ParseShape(json, error).has_value()) << json;
    EXPECT_NE(error.find(expected), std::string::npos) << json << " -> " << error;
  }
}

TEST(RenderAssetsTest, ShapeFileBecomesASpriteWithItsPivotAndScale) {
  std::string error;
  // Reads the real asset, so changing that file's size, scale or pivot means changing the numbers
  // below.
  auto sprite = LoadShapeSprite(std::string(CC_ASSETS_DIR) + "/Texture/RoundedRect.shape.json", error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->rect().width, 256);
  EXPECT_EQ(sprite->rect().height, 128);
  EXPECT_FLOAT_EQ(sprite->size().x, 2.0f);  // 256 px at 128 px per unit
  EXPECT_EQ(sprite->pivot(), (Vec2{0.5f, 0.5f}));
}

TEST(RenderAssetsTest, BrokenOrMissingFilesNameTheFile) {
  // One string serves all three loads; each check looks for its own path, so a message left from
  // an earlier load would not pass.
  std::string error;
  const std::string bad = std::string(CC_TEST_FIXTURES) + "/render/bad.shape.json";
  EXPECT_FALSE(LoadShapeSprite(bad, error));
  EXPECT_NE(error.find(bad), std::string::npos);
  EXPECT_NE(error.find("\"shape\""), std::string::npos);
  EXPECT_FALSE(LoadShapeSprite("/no/such.shape.json", error));
  EXPECT_NE(error.find("/no/such.shape.json"), std::string::npos);
  EXPECT_FALSE(LoadPngSprite("/no/such.png", error));
  EXPECT_NE(error.find("/no/such.png"), std::string::npos);
}

}  // namespace
