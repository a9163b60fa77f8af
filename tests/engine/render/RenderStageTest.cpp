#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace engine::testing;

namespace {

class RenderStageTest : public RenderFixture {};

TEST_F(RenderStageTest, OverlappingTintedSpritesDrawInSortingOrder) {
  // Red (order 2) added first lies over green (order 1); blue at order 1 comes after green.
  AddSprite("red", {-0.25f, 0, 0}, {1, 0, 0, 1}, 2);
  AddSprite("green", {0.25f, 0, 0}, {0, 1, 0, 1}, 1);
  AddSprite("blue", {0.25f, -0.5f, 0}, {0, 0, 1, 1}, 1);
  Image img = Frame();
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 400);
  // Screen centre (100, 200) is world (0, 0): covered by all three, red on top.
  EXPECT_EQ(img.At(100, 190), 0xFF0000FFu);
  // Only green: world (0.6, 0.3) -> (160, 170).
  EXPECT_EQ(img.At(160, 170), 0x00FF00FFu);
  // Green and blue overlap at (0.6, -0.2) -> (160, 220): blue was enabled later.
  EXPECT_EQ(img.At(160, 220), 0x0000FFFFu);
  // Nothing: the clear colour.
  EXPECT_EQ(img.At(5, 5), 0x000000FFu);
}

TEST_F(RenderStageTest, DrawOrderFollowsChangesBetweenFrames) {
  // Each frame's draws start from the last frame's order: a change must still reorder them.
  SpriteRenderer& red = AddSprite("red", {0, 0, 0}, {1, 0, 0, 1}, 2);
  SpriteRenderer& green = AddSprite("green", {0, 0, 0}, {0, 1, 0, 1}, 1);
  EXPECT_EQ(Frame().At(100, 200), 0xFF0000FFu);
  green.SetSortingOrder(3);
  EXPECT_EQ(Frame().At(100, 200), 0x00FF00FFu);
  green.SetEnabled(false);  // one draw fewer
  EXPECT_EQ(Frame().At(100, 200), 0xFF0000FFu);
  green.SetEnabled(true);
  red.SetSortingOrder(3);  // equal orders: the one enabled later (green) on top
  EXPECT_EQ(Frame().At(100, 200), 0x00FF00FFu);
}

// A sprite's quad is kept between frames and made again only after it changed: every
// kind of change shows in the next frame, and the sprite beside it stays put.
TEST_F(RenderStageTest, KeptQuadsFollowEveryChangeBetweenFrames) {
  GameObject& parent = CreateGameObject("parent");
  SpriteRenderer& s = AddSprite("s", {0, 0, 0}, {1, 0, 0, 1}, 0);
  s.transform().SetParent(&parent.transform());
  AddSprite("still", {0, 1.5f, 0}, {0, 0, 1, 1}, 0);
  const uint32_t red = 0xFF0000FFu, green = 0x00FF00FFu, black = 0x000000FFu;
  struct Step {
    const char* change;
    std::function<void()> apply;
    uint32_t atCentre, atRight;  // pixels at world (0, 0) and (0.8, 0)
  };
  const Step steps[] = {
      {"none", [] {}, red, black},
      {"own move", [&] { s.transform().SetLocalPosition({0.8f, 0, 0}); }, black, red},
      {"parent move", [&] { parent.transform().SetPosition({-0.8f, 0, 0}); }, red, black},
      {"colour", [&] { s.SetColor({0, 1, 0, 1}); }, green, black},
      {"wider sprite", [&] { s.SetSprite(WhiteSprite(300, 100)); }, green, green},
      {"off screen", [&] { parent.transform().SetPosition({50, 0, 0}); }, black, black},
      {"back", [&] { parent.transform().SetPosition({0, 0, 0}); }, green, green},
      {"inactive", [&] { s.gameObject().SetActive(false); }, black, black},
      {"active", [&] { s.gameObject().SetActive(true); }, green, green},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    const Image img = Frame();
    EXPECT_EQ(img.At(100, 200), step.atCentre);
    EXPECT_EQ(img.At(180, 200), step.atRight);
    EXPECT_EQ(img.At(100, 50), 0x0000FFFFu);  // the still sprite
  }
}

// A camera with a viewport draws only there; the rest keeps the clear colour, so a HUD
// band above it covers nothing of the world.
TEST_F(RenderStageTest, ACameraDrawsOnlyInsideItsViewport) {
  AddSprite("wide", {0, 0, 0}, {1, 0, 0, 1}, 0, 1000, 1000);  // covers the whole output
  camera->SetViewportRect({0, 0.25f, 1, 0.75f});
  const Image img = Frame();
  EXPECT_EQ(img.At(100, 50), 0x000000FFu);   // the top quarter: not drawn
  EXPECT_EQ(img.At(100, 99), 0x000000FFu);
  EXPECT_EQ(img.At(100, 100), 0xFF0000FFu);  // the viewport
  EXPECT_EQ(img.At(100, 399), 0xFF0000FFu);
}

TEST_F(RenderStageTest, HalfTransparentTintBlendsOverTheBackground) {
  camera->SetBackgroundColor({0, 0, 1, 1});
  AddSprite("half", {0, 0, 0}, {1, 1, 1, 0.5f}, 0);
  const uint32_t p = Frame().At(100, 200);
  EXPECT_NEAR(R(p), 128, 2);
  EXPECT_NEAR(G(p), 128, 2);
  EXPECT_NEAR(B(p), 255, 2);
}

TEST_F(RenderStageTest, RotatedSpriteCoversItsRotatedShape) {
  // A 2 x 0.2 unit bar turned 90 degrees stands upright.
  SpriteRenderer& bar = AddSprite("bar", {0, 0, 0}, Color::White(), 0, 200, 20);
  Image flat = Frame();
  EXPECT_EQ(R(flat.At(180, 200)), 255);  // along x before turning
  EXPECT_EQ(R(flat.At(100, 120)), 0);
  bar.transform().SetRotation(90);
  Image upright = Frame();
  EXPECT_EQ(R(upright.At(100, 120)), 255);
  EXPECT_EQ(R(upright.At(180, 200)), 0);
  // At 45 degrees the quad reaches the diagonal.
  bar.transform().SetRotation(45);
  Image diag = Frame();
  EXPECT_EQ(R(diag.At(100 + 60, 200 - 60)), 255);
  EXPECT_EQ(R(diag.At(100 + 60, 200 + 60)), 0);
}

TEST_F(RenderStageTest, CameraPositionAndSizeMoveTheView) {
  AddSprite("s", {1, 1, 0}, Color::White(), 0);
  camera->transform().SetPosition({1, 1, -10});
  EXPECT_EQ(R(Frame().At(100, 200)), 255);
  camera->SetOrthographicSize(4);  // now 50 px per unit: the 1-unit sprite spans 50 px
  Image img = Frame();
  EXPECT_EQ(R(img.At(124, 200)), 255);
  EXPECT_EQ(R(img.At(127, 200)), 0);
}

TEST_F(RenderStageTest, DisabledOrInactiveRenderersAreNotDrawn) {
  SpriteRenderer& a = AddSprite("a", {0, 0, 0}, Color::White(), 0);
  SpriteRenderer& b = AddSprite("b", {0, 1, 0}, Color::White(), 0);
  a.SetEnabled(false);
  b.gameObject().SetActive(false);
  Image img = Frame();
  EXPECT_EQ(R(img.At(100, 200)), 0);
  EXPECT_EQ(R(img.At(100, 100)), 0);
  EXPECT_EQ(stage.lastDrawCount(), 0u);
  a.SetEnabled(true);
  engine.DestroyImmediate(b.gameObject());
  EXPECT_EQ(R(Frame().At(100, 200)), 255);
  EXPECT_EQ(stage.lastDrawCount(), 1u);
}

TEST_F(RenderStageTest, QuadsOutsideTheViewAreCulled) {
  AddSprite("in", {0, 0, 0}, Color::White(), 0);
  AddSprite("far", {50, 0, 0}, Color::White(), 0);
  Frame();
  EXPECT_EQ(stage.lastDrawCount(), 1u);
}

TEST_F(RenderStageTest, TextureReuploadsWhenItsPixelsChange) {
  SpriteRenderer& s = AddSprite("s", {0, 0, 0}, Color::White(), 0, 2, 2);
  s.transform().SetLocalScale({50, 50, 1});
  EXPECT_EQ(Frame().At(100, 200), 0xFFFFFFFFu);
  s.sprite()->texture()->SetPixels(2, 2, std::vector<uint32_t>(4, 0xFF8000FFu));
  EXPECT_EQ(Frame().At(100, 200), 0xFF8000FFu);
}

struct RecordingSource : DrawSource {
  int layer;
  Color color;
  RecordingSource(int l, Color c) : layer(l), color(c) {}
  int drawLayer() const override { return layer; }
  void Draw(Renderer& r) override {
    r.PushClip({0, 0, 100, 400});  // left half only
    r.DrawQuad(nullptr, {0, 0, 1, 1}, {Vec2{0, 0}, Vec2{200, 0}, Vec2{200, 400}, Vec2{0, 400}}, color);
    r.PopClip();
  }
};

TEST_F(RenderStageTest, DrawSourcesDrawAfterTheWorldByLayerAndClip) {
  AddSprite("world", {0, 0, 0}, Color::White(), 1000);
  RecordingSource top(5, {0, 0, 1, 1}), under(1, {1, 0, 0, 1});
  RenderStage::AddDrawSource(&top);
  RenderStage::AddDrawSource(&under);
  Image img = Frame();
  RenderStage::RemoveDrawSource(&top);
  RenderStage::RemoveDrawSource(&under);
  EXPECT_EQ(img.At(50, 200), 0x0000FFFFu);   // layer 5 over layer 1 over the sprite
  EXPECT_EQ(img.At(140, 200), 0xFFFFFFFFu);  // clipped away: the world shows
}

TEST_F(RenderStageTest, ParticleBurstFliesOutFadesAndEnds) {
  GameObject& g = CreateGameObject("fx");
  g.transform().SetPosition({0.5f, 0.5f, 0});
  g.SetActive(false);  // configured before it is enabled, as a template would be
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.SetBurstCount(8);
  ps.SetStartSpeed(1);
  ps.SetStartLifetime(0.5f);
  ps.SetStartColor({1, 0, 0, 1});
  EXPECT_EQ(ps.particleCount(), 0);
  g.SetActive(true);
  EXPECT_EQ(ps.particleCount(), 8);  // emitted when enabled
  engine.Step(0.1f);
  engine.Step(0.1f);
  ASSERT_EQ(ps.particleCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const float d = (ps.particle(i).position - Vec2{0.5f, 0.5f}).Length();
    EXPECT_GT(d, 0.05f);
    EXPECT_LE(d, 0.2f + 1e-4f);
  }
  EXPECT_EQ(stage.lastDrawCount(), 8u);
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_EQ(stage.lastDrawCount(), 0u);
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 8);

  log::Capture capture;
  ps.SetBurstCount(2'000'000'000);
  EXPECT_EQ(ps.burstCount(), ParticleSystem::kMaxBurstCount);
  EXPECT_TRUE(capture.ContainsSubstring("burst of 2000000000 cut to 10000"));
}

TEST(CameraTest, WorldToScreenMapsTheOrthographicHeightOntoTheOutput) {
  Engine engine;
  GameObject& g = CreateGameObject("cam");
  auto& cam = g.AddComponent<Camera>();
  cam.SetOrthographicSize(6.4f);
  g.transform().SetPosition({2, 3, -10});
  const CameraView v = cam.ViewFor(720, 1280);
  EXPECT_FLOAT_EQ(v.pixelsPerUnit, 100);
  struct Case { Vec2 world, screen; };
  for (const Case& c : {Case{{2, 3}, {360, 640}}, Case{{2, 9.4f}, {360, 0}}, Case{{-1.6f, 3}, {0, 640}},
                        Case{{3, 2}, {460, 740}}}) {
    const Vec2 s = v.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    const Vec2 back = v.ScreenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
  // A wider output shows more width, never less height.
  EXPECT_FLOAT_EQ(cam.ViewFor(1280, 720).pixelsPerUnit, 720 / 12.8f);
}

// The course's camera: at least 9.8 units of height and 6.3 of width in whatever its
// viewport is, extra height above its box, so a tall phone shows more of the climb.
TEST(CameraTest, FitsTheTighterOfHeightAndWidthAndGrowsUpward) {
  Engine engine;
  GameObject& g = CreateGameObject("cam");
  auto& cam = g.AddComponent<Camera>();
  cam.SetOrthographicSize(4.9f);
  cam.SetMinWidth(6.3f);
  cam.SetExtraHeightAbove(1);
  g.transform().SetPosition({0, 2.5f, 0});
  struct Case {
    float w, h, top;  // output, and the viewport's top as a share of the height
    float ppu;        // expected pixels per unit
  };
  for (const Case& c : {Case{720, 1280, 0, 720 / 6.3f}, Case{1080, 2400, 0.1f, 1080 / 6.3f},
                        Case{1536, 2048, 0.125f, 2048 * 0.875f / 9.8f}, Case{1600, 900, 0, 900 / 9.8f}}) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    cam.SetViewportRect({0, c.top, 1, 1 - c.top});
    const CameraView v = cam.ViewFor(c.w, c.h);
    EXPECT_NEAR(v.pixelsPerUnit, c.ppu, 1e-3f);
    EXPECT_EQ(v.viewport.y, static_cast<int>(std::lround(c.top * c.h)));
    EXPECT_EQ(v.viewport.y + v.viewport.height, static_cast<int>(c.h));
    const Rect seen = v.visibleWorld();
    EXPECT_GE(seen.width, 6.3f - 1e-3f);
    EXPECT_GE(seen.height, 9.8f - 1e-3f);
    EXPECT_NEAR(seen.y, 2.5f - 4.9f, 1e-3f);  // the bottom stays; the rest shows above
    // The viewport's bottom-left pixel corner is the seen rectangle's corner.
    const Vec2 corner = v.WorldToScreen({seen.x, seen.y});
    EXPECT_NEAR(corner.x, 0, 1e-2f);
    EXPECT_NEAR(corner.y, c.h, 1e-2f);
  }
}

TEST(CameraTest, MainIsTheEnabledCameraWithTheLowestDepth) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  auto& ui = CreateGameObject("ui").AddComponent<Camera>();
  ui.SetDepth(10);
  auto& world = CreateGameObject("world").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &world);
  world.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &ui);
}

TEST(SpriteRendererTest, SizeFollowsPixelsPerUnitScaleAndPivot) {
  Engine engine;
  GameObject& g = CreateGameObject("s");
  auto& r = g.AddComponent<SpriteRenderer>();
  auto t = std::make_shared<Texture>(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu));
  r.SetSprite(std::make_shared<Sprite>(t, Rect{0, 0, 64, 32}, Vec2{0, 0}, 32));  // 2 x 1 units, pivot bottom-left
  g.transform().SetPosition({1, 1, 0});
  g.transform().SetLocalScale({2, 3, 1});
  const QuadCorners c = r.WorldCorners();
  EXPECT_EQ(c[3], (Vec2{1, 1}));  // bottom-left at the pivot
  EXPECT_EQ(c[1], (Vec2{5, 4}));  // top-right: 4 x 3 units away
}

TEST(NullRendererTest, StageReplaysEveryVisibleQuad) {
  Engine engine;
  NullRenderer null(720, 1280);
  RenderStage stage(&null);
  engine.SetStage(StageSlot::Render, &stage);
  CreateGameObject("cam").AddComponent<Camera>();
  for (int i = 0; i < 5; ++i) {
    auto& r = CreateGameObject("s").AddComponent<SpriteRenderer>();
    r.SetSprite(WhiteSprite(4, 4));
  }
  engine.Step(0.016f);
  EXPECT_EQ(null.quadCount(), 5u);
  Image img;
  stage.CaptureNextFrame();
  engine.Step(0.016f);
  EXPECT_FALSE(stage.TakeCapture(img));
  engine.SetStage(StageSlot::Render, nullptr);
}

}  // namespace
