// The pop-ups' cost: a frame of the demo screen with a two-button box and a tip up,
// against a frame of the demo screen alone; a box shown and answered (cached views),
// against opening and closing a plain cached view; and heap allocations per frame
// while the pop-ups are up (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/anim/RegisterAnim.h"
#include "engine/assets/Assets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiComponents.h"
#include "game/services/SoundManager.h"
#include "game/ui/DemoView.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/PopupBoxManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiRoot.h"

namespace {
std::atomic<long> g_allocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Counts quads, so the numbers are the UI's own cost and not a backend's.
class CountingRenderer : public engine::Renderer {
 public:
  size_t quads = 0;
  void BeginFrame(const engine::Color&) override { quads = 0; }
  void DrawQuad(const engine::Texture*, const engine::Rect&, const engine::QuadCorners&,
                const engine::Color&) override {
    ++quads;
  }
  void PushClip(const engine::RectInt&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  int outputWidth() const override { return engine::Screen::width(); }
  int outputHeight() const override { return engine::Screen::height(); }
  bool ReadPixels(engine::Image&) override { return false; }
};

PopupBoxData TwoButtons() {
  PopupBoxData d;
  d.PopupBoxType = PopupBoxType::YesOrNo;
  d.title = "Keep going?";
  d.info = "Watch a short video to fly on from your last cannon.";
  d.num = 1;
  d.iconName = "IconVideo";
  d.btnYesText = "Revive";
  d.btnNoText = "No thanks";
  return d;
}

// The demo screen under the UI root, optionally with a box and a tip over it.
struct Scene {
  explicit Scene(bool popups) {
    engine::Screen::SetSize(720, 1280);
    engine.SetStage(engine::StageSlot::Render, &stage);
    InstallUiRoot();
    UIManager::getInstance().Open<DemoView>();
    if (popups) {
      PopupBoxManager::Show(TwoButtons());
      PopupBoxManager::ShowTip("Not enough gold");
    }
    for (int i = 0; i < 30; ++i) Frame();  // open animations done, every label drawn once
  }
  ~Scene() {
    engine.SetStage(engine::StageSlot::Render, nullptr);
    UIManager::ResetForTests();
    PopupBoxManager::ResetForTests();
  }
  void Frame() { engine.Step(kDt); }

  engine::Engine engine;
  CountingRenderer renderer;
  engine::RenderStage stage{&renderer};
};

void BM_DemoScreenFrame(benchmark::State& state) {
  Scene s(false);
  for (auto _ : state) s.Frame();
  state.counters["quads"] = static_cast<double>(s.renderer.quads);
}
BENCHMARK(BM_DemoScreenFrame);

void BM_DemoScreenWithPopupsFrame(benchmark::State& state) {
  Scene s(true);
  for (auto _ : state) {
    // The tip would time out after 2 s of frames; keep it up.
    if (!PopupBoxManager::getInstance()._popupBoxTips->isTiming()) PopupBoxManager::ShowTip("Not enough gold");
    s.Frame();
  }
  state.counters["quads"] = static_cast<double>(s.renderer.quads);
}
BENCHMARK(BM_DemoScreenWithPopupsFrame);

void BM_OpenAndCloseCachedView(benchmark::State& state) {
  Scene s(false);
  for (auto _ : state) {
    UIManager::getInstance().Open<PopupBoxRoot>();
    UIManager::getInstance().Close<PopupBoxRoot>();
    s.Frame();
  }
}
BENCHMARK(BM_OpenAndCloseCachedView);

void BM_ShowAndAnswerBox(benchmark::State& state) {
  Scene s(false);
  const PopupBoxData data = TwoButtons();
  for (auto _ : state) {
    PopupBoxManager::Show(data);
    PopupBoxManager::getInstance()._popupBoxYesOrNoUi->btnYes->onClick.Invoke();
    s.Frame();
  }
}
BENCHMARK(BM_ShowAndAnswerBox);

long SteadyAllocations() {
  Scene s(true);
  const long before = g_allocations.load();
  for (int i = 0; i < 60; ++i) s.Frame();
  return g_allocations.load() - before;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(CC_BENCH_ASSETS);
  engine::RegisterRenderAssetLoaders();
  engine::ComponentRegistry& r = engine::Components();
  engine::RegisterAnimComponents(r);
  engine::RegisterUiComponents(r);
  RegisterGameUiComponents(r);
  SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    double screen = 0, popups = 0, view = 0, box = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& run : runs) {
        const std::string name = run.benchmark_name();
        const double t = run.GetAdjustedRealTime();
        if (name == "BM_DemoScreenFrame") screen = t;
        if (name == "BM_DemoScreenWithPopupsFrame") popups = t;
        if (name == "BM_OpenAndCloseCachedView") view = t;
        if (name == "BM_ShowAndAnswerBox") box = t;
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.screen > 0)
    std::printf("a frame with a box and a tip up costs %.2fx the demo screen alone (%.2f us vs %.2f us)\n",
                reporter.popups / reporter.screen, reporter.popups / 1000, reporter.screen / 1000);
  if (reporter.view > 0)
    std::printf("showing and answering a box costs %.2fx opening and closing a plain view (%.2f us vs %.2f us)\n",
                reporter.box / reporter.view, reporter.box / 1000, reporter.view / 1000);
  std::printf("heap allocations in 60 frames with a box and a tip up: %ld\n", SteadyAllocations());
  benchmark::Shutdown();
  return 0;
}
