// Gathering quads into one geometry call: runs of the same texture go out together,
// any change of texture or clip (and every fan) ends a run, and the frame looks
// exactly as when every quad went out alone.
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

// SDL's software renderer on a 64 x 64 surface, as a window without a GPU draws.
class SdlRendererTest : public ::testing::Test {
 protected:
  SdlRendererTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(surface)),
        renderer(sdl) {
    renderer.SetPresents(false);
  }
  ~SdlRendererTest() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  // Draws `scene` in one frame and returns its pixels.
  Image Frame(const std::function<void()>& scene) {
    renderer.BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
    scene();
    Image out;
    EXPECT_TRUE(renderer.ReadPixels(out));
    renderer.EndFrame();
    return out;
  }

  void Quad(const Texture* t, Vec2 at, float turn, Color c = Color::White()) {
    const float s = 9, cs = std::cos(turn) * s, sn = std::sin(turn) * s;
    const QuadCorners q{Vec2{at.x - cs + sn, at.y - sn - cs}, Vec2{at.x + cs + sn, at.y + sn - cs},
                        Vec2{at.x + cs - sn, at.y + sn + cs}, Vec2{at.x - cs - sn, at.y - sn + cs}};
    renderer.DrawQuad(t, Rect{0, 0, 1, 1}, q, c);
  }

  static std::shared_ptr<Texture> Checker(uint32_t a, uint32_t b) {
    std::vector<uint32_t> px(16 * 16);
    for (size_t i = 0; i < px.size(); ++i) px[i] = ((i / 16 + i % 16) / 3) % 2 ? a : b;
    return std::make_shared<Texture>(16, 16, std::move(px));
  }

  SDL_Surface* surface;
  SDL_Renderer* sdl;
  SdlRenderer renderer;
  std::shared_ptr<Texture> red = Checker(0xFF0000FFu, 0x00FF0080u), blue = Checker(0x0000FFFFu, 0xFFFFFF40u);
};

TEST_F(SdlRendererTest, RunsOfOneTextureAndClipAreOneCall) {
  const Texture* r = red.get();
  const Texture* b = blue.get();
  const GeometryVertex fan[4] = {{{32, 32}, {0.5f, 0.5f}}, {{32, 10}, {0.5f, 0}}, {{54, 32}, {1, 0.5f}}, {{32, 54}, {0.5f, 1}}};
  struct Case {
    const char* name;
    std::function<void()> draw;
    int calls;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"one texture, tints differ", [&] { for (float i = 0; i < 20; ++i) Quad(r, {10 + i, 20}, 0.1f * i, Color{1, 0.5f, 0.2f, 0.05f * i}); }, 1},
      {"textures alternate", [&] { for (int i = 0; i < 6; ++i) Quad(i % 2 ? b : r, {20, 20}, 0); }, 6},
      {"flat colour, then a texture", [&] { Quad(nullptr, {20, 20}, 0); Quad(nullptr, {30, 30}, 1); Quad(r, {30, 30}, 1); }, 2},
      {"a clip splits a run", [&] {
         Quad(r, {20, 20}, 0);
         renderer.PushClip({0, 0, 32, 32});
         Quad(r, {20, 20}, 0.5f);
         renderer.PopClip();
         Quad(r, {20, 20}, 1);
       }, 3},
      {"a fan of the same texture joins the run", [&] { Quad(r, {20, 20}, 0); renderer.DrawFan(r, fan, Color::White()); Quad(r, {20, 20}, 0); }, 1},
      {"a fan of another ends it", [&] { Quad(r, {20, 20}, 0); renderer.DrawFan(b, fan, Color::White()); Quad(r, {20, 20}, 0); }, 3},
  };
  for (const Case& c : cases) {
    Frame(c.draw);
    EXPECT_EQ(renderer.submissions(), c.calls) << c.name;
  }
}

TEST_F(SdlRendererTest, GatheredQuadsLookAsWhenEachWentAlone) {
  // Upright, rotated, mirrored, tinted and flat pieces, fans among them, two textures
  // and a clip; alone, each piece is fenced by a clip of the whole frame, which ends
  // every run.
  const GeometryVertex fan[4] = {{{30, 30}, {0.5f, 0.5f}}, {{30, 12}, {0.5f, 0}}, {{48, 30}, {1, 0.5f}}, {{30, 48}, {0.5f, 1}}};
  const auto scene = [&](bool alone) {
    for (int i = 0; i < 24; ++i) {
      if (alone) renderer.PushClip({0, 0, 64, 64});
      const Texture* t = i % 7 == 3 ? blue.get() : i % 11 == 5 ? nullptr : red.get();
      const float turn = i % 3 == 0 ? 0.0f : i % 3 == 1 ? 3.14159265f : 0.37f * static_cast<float>(i);
      const Color tint{1, 0.3f + 0.02f * static_cast<float>(i), 0.8f, 0.4f + 0.025f * static_cast<float>(i)};
      if (i % 8 == 6) renderer.DrawFan(t, fan, tint);
      else Quad(t, {static_cast<float>(5 + (i * 13) % 54), static_cast<float>(6 + (i * 29) % 52)}, turn, tint);
      if (alone) renderer.PopClip();
      if (i == 12) renderer.PushClip({8, 8, 40, 30});
      if (i == 18) renderer.PopClip();
    }
  };
  const Image gathered = Frame([&] { scene(false); });
  const int gatheredCalls = renderer.submissions();
  const Image alone = Frame([&] { scene(true); });
  EXPECT_EQ(renderer.submissions(), 24);
  EXPECT_LT(gatheredCalls, 24);
  ASSERT_EQ(gathered.pixels.size(), alone.pixels.size());
  EXPECT_TRUE(gathered.pixels == alone.pixels);
}

}  // namespace
