// The desktop video's cost per frame on the software renderer at 720 x 1280 against an
// empty frame in the same run, with heap allocations per frame (the countdown text is
// set once a second, so steady frames should make none); and the cost of one
// analytics point written as a JSON line and flushed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/ads/desktop/DesktopAdNetwork.h"
#include "engine/hosts/desktop/JsonLinesAnalytics.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

void RunFrames(benchmark::State& state, bool video) {
  Engine engine;
  Screen::SetSize(720, 1280);
  HeadlessRenderer renderer(720, 1280);
  RenderStage stage(&renderer);
  engine.SetStage(StageSlot::Render, &stage);
  DesktopAdNetwork ads(true, true, 1e9f);  // never ends while measured
  if (video) ads.ShowRewardedVideo("GetShopGold");
  engine.Step(kFrame);  // font and first text raster happen here
  const long before = bench::Allocations();
  for (auto _ : state) engine.Step(kFrame);
  const long allocations = bench::Allocations() - before;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine.SetStage(StageSlot::Render, nullptr);
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_VideoFrame(benchmark::State& state) { RunFrames(state, true); }

void BM_AnalyticsPoint(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "cc-bench-analytics.jsonl";
  std::filesystem::remove(file);
  {
    JsonLinesAnalytics sink(file);
    for (auto _ : state) sink.LogEvent("enterlevel", "12");
  }
  std::filesystem::remove(file);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyticsPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  log::SetMinimumLevel(log::Level::Warning);
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), video = reporter.Time("BM_VideoFrame");
  if (empty > 0 && video > 0) std::printf("video frame / empty frame: %.2f\n", video / empty);
  return 0;
}
