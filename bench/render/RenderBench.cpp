// Frames per second at 720 x 1280 of our software renderer (the headless backend) and
// of SDL's software renderer behind SdlRenderer (a window without a GPU): 500 tinted
// 64-pixel sprites, rotated and upright, against an empty frame (clear only), in the
// same run. The null renderer with the same 500 sprites shows the cost of collecting
// and sorting alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderStage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The pixel buffer is moved, not copied, into the texture, and the sprite then shares ownership of
// that texture.
std::shared_ptr<Sprite> Circle() {
  ShapeDesc d;
  d.kind = ShapeKind::Circle;
  d.width = d.height = 64;
  Image img = RasterizeShape(d);
  return Sprite::FullImage(std::make_shared<Texture>(img.width, img.height, std::move(img.pixels)), 100);
}

// Lays the sprites out row by row, 25 to a row, starting at (-3.2, -6). With 500 of them, sprite
// 499 has column 24 and row 19 and lands at (3.2, 6); a larger count would carry on above y = 6.
void BuildScene(int sprites, bool rotated) {
  GameObject& cam = CreateGameObject("cam");
  cam.AddComponent<Camera>().SetOrthographicSize(6.4f);
  // All the objects share this one sprite, so the scene holds a single circle texture whatever the
  // count.
  auto sprite = Circle();
  for (int i = 0; i < sprites; ++i) {
    GameObject& g = CreateGameObject("s");
    g.transform().SetPosition({-3.2f + 6.4f * static_cast<float>(i % 25) / 24, -6 + 12 * static_cast<float>(i / 25) / 19, 0});
    // Sprite 1 turns by 7, sprite 2 by 14 and so on; without this call each keeps its default
    // rotation.
    if (rotated) g.transform().SetRotation(static_cast<float>(i * 7));
    auto& r = g.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    // The tints repeat after 15 sprites: sprite 7 gets red 0.5 (7 % 3 = 1) and green 0.5 (7 % 5 =
    // 2). Alpha 0.9 leaves each one slightly translucent.
    r.SetColor({static_cast<float>(i % 3) / 2, static_cast<float>(i % 5) / 4, 1, 0.9f});
    // Orders run 0, 1, 2, 3, 0 and so on, so creation order is not drawing order and the sort has
    // work to do.
    r.SetSortingOrder(i % 4);
  }
}

// Takes the same steps for whichever renderer it is given, so results differ only by backend and
// scene. BuildScene names no engine and relies on the one constructed here before it.
void RunFrames(benchmark::State& state, Renderer& renderer, int sprites, bool rotated = true) {
  Engine engine;
  RenderStage stage(&renderer);
  engine.SetStage(StageSlot::Render, &stage);
  BuildScene(sprites, rotated);
  engine.Step(1.0f / 60);  // uploads and list growth happen here, not in the timed frames
  // Steady frames should make no heap allocation.
  const long before = bench::Allocations();
  for (auto _ : state) engine.Step(1.0f / 60);
  const long allocations = bench::Allocations() - before;
  // kIsRate makes the library divide the iteration count by the measured time: 120 frames in 2 s
  // read as 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // The stage is declared after the engine and so is destroyed first; clearing the slot keeps the
  // engine from holding a dangling pointer while it shuts down.
  engine.SetStage(StageSlot::Render, nullptr);
}

// SDL's software renderer drawing into a 720x1280 surface, as a window without a GPU does.
struct SdlSoftwareTarget {
  // Members are initialised in declaration order, so the surface must stay above the SDL renderer
  // that is made from it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed surface leaves this null, and then the wrapper below stays null too, so callers need
  // to test only `renderer`.
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  SdlSoftwareTarget() {
    if (!sdl) return;
    renderer = std::make_unique<SdlRenderer>(sdl);
    renderer->SetPresents(false);
  }
  // Teardown runs from the outside in: the wrapper uses the SDL renderer, which in turn draws into
  // the surface, so each goes before what it depends on.
  ~SdlSoftwareTarget() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

// When SDL could not be set up, the benchmark is marked as skipped with SDL's message and no frame
// is run.
void RunSdlFrames(benchmark::State& state, int sprites, bool rotated) {
  SdlSoftwareTarget target;
  if (!target.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  RunFrames(state, *target.renderer, sprites, rotated);
  state.counters["calls/frame"] = target.renderer->submissions();
}

void BM_SoftwareEmptyFrame(benchmark::State& state) {
  HeadlessRenderer r(720, 1280);
  RunFrames(state, r, 0);
}
void BM_Software500Sprites(benchmark::State& state) {
  HeadlessRenderer r(720, 1280);
  RunFrames(state, r, 500);
}
void BM_Software500UprightSprites(benchmark::State& state) {
  HeadlessRenderer r(720, 1280);
  RunFrames(state, r, 500, false);
}
void BM_Null500Sprites(benchmark::State& state) {
  NullRenderer r(720, 1280);
  RunFrames(state, r, 500);
}
void BM_SdlSoftwareEmptyFrame(benchmark::State& state) { RunSdlFrames(state, 0, true); }
void BM_SdlSoftware500Sprites(benchmark::State& state) { RunSdlFrames(state, 500, true); }
void BM_SdlSoftware500UprightSprites(benchmark::State& state) { RunSdlFrames(state, 500, false); }
// A shape file's star as a sprite of 512 px: the rasteriser's dearest kind, an edge
// test per corner and pixel.
void BM_RasterizeStar(benchmark::State& state) {
  ShapeDesc d;
  d.kind = ShapeKind::Polygon;
  d.width = d.height = 512;
  d.sides = 16;
  d.inner = 0.5f;
  // The temporary image lives until the end of the statement, so its pointer is valid here, and
  // freeing its pixels is part of the timed work.
  for (auto _ : state) benchmark::DoNotOptimize(RasterizeShape(d).pixels.data());
}

// The unit matters beyond display: main divides the reported times by 1e3 to get seconds, which
// holds only for benchmarks registered in milliseconds.
BENCHMARK(BM_SoftwareEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500UprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Null500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftwareEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftware500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftware500UprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterizeStar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names passed in must match the registered functions exactly. A reported 8 ms becomes 0.008
  // s and prints as 125 fps; against a full frame of 20 ms the ratio is 2.50x.
  const auto at = [&](const char* n) { return reporter.Time(n) / 1e3; };  // seconds a frame
  const double empty = at("BM_SoftwareEmptyFrame"), full = at("BM_Software500Sprites"), null = at("BM_Null500Sprites");
  const double upright = at("BM_Software500UprightSprites");
  // The figures below divide by these times, so a line is printed only when the times it needs are
  // above zero.
  if (empty > 0 && full > 0)
    std::printf("software renderer, 720x1280: empty frame %.0f fps, 500 sprites %.0f fps, ratio %.2fx the empty frame's time\n",
                1 / empty, 1 / full, full / empty);
  if (empty > 0 && upright > 0)
    std::printf("the same 500 sprites upright: %.0f fps, ratio %.2fx\n", 1 / upright, upright / empty);
  const double sdlEmpty = at("BM_SdlSoftwareEmptyFrame"), sdlFull = at("BM_SdlSoftware500Sprites");
  const double sdlUpright = at("BM_SdlSoftware500UprightSprites");
  if (sdlEmpty > 0 && sdlFull > 0 && sdlUpright > 0)
    std::printf("SDL's software renderer, 720x1280: empty frame %.0f fps, 500 rotated sprites %.0f fps (%.2fx), upright %.0f fps (%.2fx)\n",
                1 / sdlEmpty, 1 / sdlFull, sdlFull / sdlEmpty, 1 / sdlUpright, sdlUpright / sdlEmpty);
  if (empty > 0 && null > 0)
    std::printf("500 sprites collected and sorted with the null renderer: %.3f ms a frame (%.2fx the empty software frame)\n",
                null * 1e3, null / empty);
  benchmark::Shutdown();
  return 0;
}
