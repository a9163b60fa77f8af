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

// A radial fill is one fan: the centre, the border from the origin round to the cut.
// Its area is the share, its points lie on the border, and the texture follows the
// rectangle, so each triangle shows exactly its part of the sprite.
TEST_F(ImageTest, RadialFillIsOneFanCoveringItsShareFromTheOrigin) {
  image->SetType(UiImage::Type::Filled);
  image->SetFillMethod(UiImage::FillMethod::Radial360);
  UiFan fan;
  const auto area = [&fan] {
    float twice = 0;  // shoelace over the fan, closed back to the centre
    for (size_t i = 0; i < fan.count; ++i) {
      const Vec2 a = fan.points[i].position, b = fan.points[(i + 1) % fan.count].position;
      twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
  };
  for (const float amount : {0.1f, 0.25f, 0.5f, 0.6f, 0.9f}) {
    SCOPED_TRACE(amount);
    image->SetFillAmount(amount);
    ASSERT_TRUE(image->GenerateFan(fan));
    EXPECT_TRUE(Quads().empty());
    // The angle's share of the turn: a square's area is not spread evenly over the
    // angle, so it is exact only at the eighths.
    EXPECT_NEAR(area() / 10000.0f, amount, 0.01f);
    EXPECT_EQ(fan.points[0].position, (Vec2{0, 0}));
    for (size_t i = 1; i < fan.count; ++i) {
      const Vec2 p = fan.points[i].position, uv = fan.points[i].uv;
      EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.y)), 50, 1e-3f);
      EXPECT_NEAR(uv.x, (p.x + 50) / 100, 1e-5f);
      EXPECT_NEAR(uv.y, (50 - p.y) / 100, 1e-5f);  // uv origin top-left
    }
  }
  // The default origin is the bottom: a quarter clockwise ends at the left edge's middle.
  image->SetFillAmount(0.25f);
  image->GenerateFan(fan);
  EXPECT_EQ(fan.points[1].position, (Vec2{0, -50}));
  EXPECT_NEAR(fan.points[fan.count - 1].position.x, -50, 1e-3f);
  EXPECT_NEAR(fan.points[fan.count - 1].position.y, 0, 1e-3f);
  // From the top, counter-clockwise: to the left edge as well.
  image->SetFillOrigin(static_cast<int>(UiImage::Origin360::Top));
  image->SetFillClockwise(false);
  image->GenerateFan(fan);
  EXPECT_EQ(fan.points[1].position, (Vec2{0, 50}));
  EXPECT_NEAR(fan.points[fan.count - 1].position.x, -50, 1e-3f);
  // Empty and full are no fan: nothing, and the plain image.
  image->SetFillAmount(0);
  EXPECT_FALSE(image->GenerateFan(fan));
  image->SetFillAmount(1);
  EXPECT_FALSE(image->GenerateFan(fan));
  EXPECT_EQ(Quads().size(), 1u);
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
