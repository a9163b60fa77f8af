// The pop-ups' cost: a frame of the demo screen with a two-button box and a tip up,
// against a frame of the demo screen alone; a box shown and answered (cached views),
// against opening and closing a plain cached view; and heap allocations per frame
// while the pop-ups are up (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/CountingRenderer.h"
#include "bench/common/TimesReporter.h"
#include "engine/assets/Assets.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/services/SoundManager.h"
#include "game/dev/DemoView.h"
#include "game/dev/DevRegistration.h"
#include "game/app/GameSetup.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/views/UIManager.h"
#include "game/ui/views/UiRoot.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The demo screen under the UI root, optionally with a box and a tip over it.
struct Scene {
  explicit Scene(bool popups) {
    engine::Screen::SetSize(720, 1280);
    engine.SetStage(engine::StageSlot::Render, &stage);
    InstallUiRoot();
    UIManager::getInstance().Open<DemoView>();
    if (popups) {
      PopupBoxManager::Show(DemoView::Box());
      PopupBoxManager::ShowTip(DemoView::kTipText);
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
  bench::CountingRenderer renderer;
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
    if (!PopupBoxManager::getInstance()._popupBoxTips->isTiming()) PopupBoxManager::ShowTip(DemoView::kTipText);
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
  const PopupBoxData data = DemoView::Box();
  for (auto _ : state) {
    PopupBoxManager::Show(data);
    PopupBoxManager::getInstance()._popupBoxYesOrNoUi->btnYes->onClick.Invoke();
    s.Frame();
  }
}
BENCHMARK(BM_ShowAndAnswerBox);

long SteadyAllocations() {
  Scene s(true);
  return bench::AllocationsOver(60, [&] { s.Frame(); });
}

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(CC_BENCH_ASSETS);
  engine::InstallDesktopCodecs();
  RegisterAllComponents({RegisterDevComponents});
  SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double screen = reporter.Time("BM_DemoScreenFrame"), popups = reporter.Time("BM_DemoScreenWithPopupsFrame");
  const double view = reporter.Time("BM_OpenAndCloseCachedView"), box = reporter.Time("BM_ShowAndAnswerBox");
  if (screen > 0)
    std::printf("a frame with a box and a tip up costs %.2fx the demo screen alone (%.2f us vs %.2f us)\n",
                popups / screen, popups / 1000, screen / 1000);
  if (view > 0)
    std::printf("showing and answering a box costs %.2fx opening and closing a plain view (%.2f us vs %.2f us)\n",
                box / view, box / 1000, view / 1000);
  std::printf("heap allocations in 60 frames with a box and a tip up: %ld\n", SteadyAllocations());
  benchmark::Shutdown();
  return 0;
}
