// The countdown ring's fill drawn for real (the headless renderer): inside the filled
// share every pixel has the image's colour and outside it none has, so neither pale
// seams through the arc nor lines fanning out from the centre can show.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiImage.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class RadialFillPixelsTest : public UiTest {
 protected:
  Image Frame() { return headless.Frame(); }

  Engine engine;
  CapturingStage headless{engine, 720, 1280};
};

TEST_F(RadialFillPixelsTest, TheFilledShareIsSolidAndTheRestUntouched) {
  // A solid orange square of 300 x 300 at the screen's centre, on black.
  UiImage& fill = AddBox(MakeCanvas(), "fill", {300, 300}).AddComponent<UiImage>();
  fill.SetSprite(Sprite::FullImage(std::make_shared<Texture>(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu))));
  fill.SetColor({1, 0.5f, 0, 1});
  fill.SetType(UiImage::Type::Filled);
  fill.SetFillMethod(UiImage::FillMethod::Radial360);
  fill.SetFillOrigin(static_cast<int>(UiImage::Origin360::Top));
  constexpr float kPi = 3.14159265f;
  for (const bool clockwise : {true, false}) {
    for (const float amount : {0.02f, 0.13f, 0.25f, 0.4f, 0.5f, 0.66f, 0.875f, 0.99f}) {
      SCOPED_TRACE(::testing::Message() << amount << (clockwise ? " clockwise" : " counter-clockwise"));
      fill.SetFillClockwise(clockwise);
      fill.SetFillAmount(amount);
      const Image img = Frame();
      const float theta = amount * 2 * kPi;
      int stray = 0, missing = 0;
      for (int py = 490; py < 790; ++py) {
        for (int px = 210; px < 510; ++px) {
          const float x = static_cast<float>(px) + 0.5f - 360, y = 640 - (static_cast<float>(py) + 0.5f);
          float a = std::atan2(x, y);  // clockwise from the top, -pi..pi
          if (!clockwise) a = -a;
          if (a < 0) a += 2 * kPi;
          // Pixels within 1.5 px of the cut edges may be blended either way.
          const float r = std::hypot(x, y);
          const float toStart = r * std::abs(std::sin(a)) + (a > kPi / 2 && a < 3 * kPi / 2 ? 1e9f : 0);
          const float toEnd = r * std::abs(std::sin(a - theta)) + (std::cos(a - theta) < 0 ? 1e9f : 0);
          if (std::min(toStart, toEnd) < 1.5f || r < 1.5f) continue;
          const uint32_t p = img.At(px, py);
          if (a < theta) missing += p != 0xFF8000FFu && p != 0xFF7F00FFu;
          else stray += p != 0x000000FFu;
        }
      }
      EXPECT_EQ(missing, 0);
      EXPECT_EQ(stray, 0);
    }
  }
}

}  // namespace
