// Small images share pages, each with its own edge repeated around it, so sampling at
// its edges reads what clamping would; large ones keep their own texture; a backend
// that uploaded a page learns exactly what changed since.
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::TextureAtlas;

// Each pixel's value encodes its position, with the row above the low byte: (4,2) on base
// 0x10000000 is 0x10000204. The differing top bytes of the bases tell one image's pixels from its
// neighbour's on a shared page.
Image Gradient(int w, int h, uint32_t base) {
  Image img{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.pixels[static_cast<size_t>(y * w + x)] = base + static_cast<uint32_t>(y * 256 + x);
  return img;
}

uint32_t At(const engine::Texture& t, int x, int y) { return t.pixels()[static_cast<size_t>(y * t.width() + x)]; }

TEST(TextureAtlasTest, SmallImagesSharePagesWithTheirEdgesAround) {
  const Image a = Gradient(5, 3, 0x10000000u), b = Gradient(7, 4, 0x20000000u);
  const TextureAtlas::Placed pa = TextureAtlas::Place(a), pb = TextureAtlas::Place(b);
  ASSERT_EQ(pa.texture, pb.texture);
  EXPECT_EQ(pa.texture->width(), TextureAtlas::kPageSize);
  for (const auto& [placed, img] : {std::pair{pa, a}, std::pair{pb, b}}) {
    const int x0 = static_cast<int>(placed.rect.x), y0 = static_cast<int>(placed.rect.y);
    EXPECT_EQ(placed.rect.width, img.width);
    EXPECT_EQ(placed.rect.height, img.height);
    // Running from -1 to the size inclusive takes in the one-pixel border, corners too: 7 x 5
    // reads for the 5 x 3 image. The clamp maps each border position to the nearest edge pixel.
    for (int y = -1; y <= img.height; ++y)
      for (int x = -1; x <= img.width; ++x)
        EXPECT_EQ(At(*placed.texture, x0 + x, y0 + y),
                  img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1)))
            << x << "," << y;
  }
  // One pixel over the limit in width alone is enough to get a texture of its own, however low the
  // image is.
  const Image big = Gradient(TextureAtlas::kMaxPacked + 1, 2, 0);
  const TextureAtlas::Placed own = TextureAtlas::Place(big);
  EXPECT_NE(own.texture, pa.texture);
  EXPECT_EQ(own.texture->width(), big.width);
  EXPECT_EQ(own.rect.x, 0);
}

TEST(TextureAtlasTest, ATextureTellsWhatChangedSinceARevision) {
  engine::Texture t(64, 64, std::vector<uint32_t>(64 * 64, 0));
  const uint64_t start = t.revision();
  const std::vector<uint32_t> rows(10 * 10, 7);
  // The last argument is the source row length in pixels, so 3 pixels are taken from each row of
  // 10.
  t.SetPixelsIn(4, 5, 3, 2, rows.data(), 10);
  const uint64_t first = t.revision();
  t.SetPixelsIn(20, 30, 10, 10, rows.data(), 10);
  int x, y, w, h;
  ASSERT_TRUE(t.ChangedSince(start, x, y, w, h));
  // Both writes merge into one bounding box: it starts at (4,5) and ends at (30,40), giving 26 x
  // 35.
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({4, 5, 26, 35}));
  ASSERT_TRUE(t.ChangedSince(first, x, y, w, h));
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({20, 30, 10, 10}));
  // Being up to date is a success with an empty area, distinct from the false below, which says
  // that no partial area can be given.
  ASSERT_TRUE(t.ChangedSince(t.revision(), x, y, w, h));
  EXPECT_EQ(w * h, 0);
  EXPECT_EQ(At(t, 4, 5), 7u);
  EXPECT_EQ(At(t, 7, 5), 0u);
  t.SetPixels(64, 64, std::vector<uint32_t>(64 * 64, 1));  // all of it: nothing to tell
  EXPECT_FALSE(t.ChangedSince(first, x, y, w, h));
  EXPECT_THROW(t.SetPixelsIn(60, 60, 5, 5, rows.data(), 10), std::invalid_argument);
}

}  // namespace
