// The desktop video's cost per frame on the software renderer at 720 x 1280 against an
// empty frame in the same run, with heap allocations per frame (the countdown text is
// set once a second, so steady frames should make none); and the cost of one
// analytics point written as a JSON line and flushed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "engine/ads/DesktopAdNetwork.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC cannot see that this operator new and the deletes below are one pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) engine.Step(kFrame);
  g_counting = false;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] = static_cast<double>(g_allocations) / static_cast<double>(state.iterations());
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

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  log::SetMinimumLevel(log::Level::Warning);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& s = reporter.seconds;
  if (s.contains("BM_EmptyFrame") && s.contains("BM_VideoFrame") && s.at("BM_EmptyFrame") > 0)
    std::printf("video frame / empty frame: %.2f\n", s.at("BM_VideoFrame") / s.at("BM_EmptyFrame"));
  return 0;
}
