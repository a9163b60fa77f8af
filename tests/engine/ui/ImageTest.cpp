#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ImageTest : public UiTest {
 protected:
  void SetUp() override {
    image = &AddBox(MakeCanvas(), "img", {100, 100}).AddComponent<UiImage>();
    auto tex = std::make_shared<Texture>(30, 30, std::vector<uint32_t>(900, 0xFFFFFFFFu));
    image->SetSprite(Sprite::FullImage(tex));
  }
  std::vector<UiQuad> Quads() {
    std::vector<UiQuad> q;
    image->GenerateQuads(q);
    return q;
  }
  static float Area(const std::vector<UiQuad>& qs) {
    float a = 0;
    for (const auto& q : qs) a += q.local.width * q.local.height;
    return a;
  }
  UiImage* image = nullptr;
};

TEST_F(ImageTest, LinearFillsCutTheRectangleAndTheTextureAlike) {
  image->SetType(UiImage::Type::Filled);
  image->SetFillMethod(UiImage::FillMethod::Horizontal);
  image->SetFillAmount(0.3f);
  auto q = Quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].local.x, -50);
  EXPECT_NEAR(q[0].local.width, 30, 1e-4f);
  EXPECT_FLOAT_EQ(q[0].uv.width, 0.3f);
  image->SetFillOrigin(1);  // from the right
  q = Quads();
  EXPECT_FLOAT_EQ(q[0].local.x, 20);
  EXPECT_FLOAT_EQ(q[0].uv.x, 0.7f);

  image->SetFillMethod(UiImage::FillMethod::Vertical);
  image->SetFillOrigin(0);  // from the bottom: the lower part of the texture (uv origin top-left)
  image->SetFillAmount(0.25f);
  q = Quads();
  EXPECT_EQ(q[0].local, (UiRect{-50, -50, 100, 25}));
  EXPECT_FLOAT_EQ(q[0].uv.y, 0.75f);
  EXPECT_FLOAT_EQ(q[0].uv.height, 0.25f);
  image->SetFillAmount(0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, RadialFillCoversItsShareStartingAtTheOrigin) {
  image->SetType(UiImage::Type::Filled);
  image->SetFillMethod(UiImage::FillMethod::Radial360);
  for (float amount : {0.1f, 0.25f, 0.5f, 0.6f, 0.9f}) {
    SCOPED_TRACE(amount);
    image->SetFillAmount(amount);
    const auto q = Quads();
    EXPECT_NEAR(Area(q) / 10000.0f, amount, 0.02f);
    for (const auto& quad : q) {
      // The texture is cut at the same place as the rectangle.
      EXPECT_NEAR(quad.uv.x, (quad.local.x + 50) / 100, 1e-4f);
      EXPECT_NEAR(quad.uv.width, quad.local.width / 100, 1e-4f);
    }
  }
  // A quarter from the bottom, clockwise, is the lower-left quadrant.
  image->SetFillAmount(0.25f);
  for (const auto& quad : Quads()) {
    EXPECT_LE(quad.local.xMax(), 0.01f);
    EXPECT_LE(quad.local.yMax(), 0.01f);
  }
  // From the top, counter-clockwise: the upper-left quadrant.
  image->SetFillOrigin(static_cast<int>(UiImage::Origin360::Top));
  image->SetFillClockwise(false);
  for (const auto& quad : Quads()) {
    EXPECT_LE(quad.local.xMax(), 0.01f);
    EXPECT_GE(quad.local.yMin(), -0.01f);
  }
}

// A countdown ring 300 units wide: its cut edge, even near the top where it runs
// almost along the strips, stays within 1.5 units of the true edge.
TEST_F(ImageTest, ALargeRadialFillCutsCloseToTheTrueEdge) {
  image->rectTransform()->SetSizeDelta({300, 300});
  image->SetType(UiImage::Type::Filled);
  image->SetFillMethod(UiImage::FillMethod::Radial360);
  image->SetFillOrigin(static_cast<int>(UiImage::Origin360::Top));
  constexpr float kPi = 3.14159265f;
  for (float amount : {0.03f, 0.05f, 0.2f}) {
    SCOPED_TRACE(amount);
    image->SetFillAmount(amount);
    const auto quads = Quads();
    const float theta = amount * 2 * kPi;
    int wrong = 0;
    for (float y = 2; y < 150; y += 0.9f) {
      for (float x = -149; x < 150; x += 0.7f) {
        const float a = std::atan2(x, y);  // clockwise from the top
        const float r = std::hypot(x, y);
        const float toEdge = std::min(std::abs(x), r * std::abs(std::sin(a - theta)));
        if (toEdge < 1.5f) continue;
        const bool ideal = a >= 0 && a < theta;
        const bool covered = std::any_of(quads.begin(), quads.end(), [&](const UiQuad& q) {
          return x >= q.local.x && x <= q.local.xMax() && y >= q.local.y && y <= q.local.yMax();
        });
        wrong += covered != ideal;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ImageTest, SlicedKeepsTheBordersAndStretchesTheMiddle) {
  auto tex = std::make_shared<Texture>(30, 30, std::vector<uint32_t>(900, 0xFFFFFFFFu));
  auto sprite = Sprite::FullImage(tex);
  sprite->SetBorder({10, 10, 10, 10});
  image->SetSprite(sprite);
  image->SetType(UiImage::Type::Sliced);
  image->rectTransform()->SetSizeDelta({100, 60});
  auto q = Quads();
  ASSERT_EQ(q.size(), 9u);
  EXPECT_EQ(q[0].local, (UiRect{-50, -30, 10, 10}));  // bottom-left corner keeps its size
  EXPECT_EQ(q[4].local, (UiRect{-40, -20, 80, 40}));  // the middle stretches
  EXPECT_NEAR(q[4].uv.x, 1 / 3.0f, 1e-5f);
  EXPECT_NEAR(q[4].uv.width, 1 / 3.0f, 1e-5f);
  image->SetFillCenter(false);
  EXPECT_EQ(Quads().size(), 8u);
  // Borders wider than the rectangle shrink to fit, all alike, so corners keep their shape.
  image->rectTransform()->SetSizeDelta({10, 60});
  q = Quads();
  EXPECT_FLOAT_EQ(q[0].local.width, 5);
  EXPECT_FLOAT_EQ(q[0].local.height, 5);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInside) {
  auto tex = std::make_shared<Texture>(20, 10, std::vector<uint32_t>(200, 0xFFFFFFFFu));
  image->SetSprite(Sprite::FullImage(tex));
  image->SetPreserveAspect(true);
  const auto q = Quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].local, (UiRect{-50, -25, 100, 50}));
  EXPECT_EQ(image->NativeSize(), (Vec2{20, 10}));
}

}  // namespace
