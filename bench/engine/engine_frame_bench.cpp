// One engine frame with 1,000 active behaviours against an empty frame; and starting
// and stopping a timed routine with 10 and with 100,000 others alive, which must cost
// the same (effects start one each time they are spawned).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/common/TimesReporter.h"
#include "engine/scene/Engine.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override {
    angle += 90.0f * engine::Time::deltaTime();
    transform().SetLocalRotation(angle);
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) engine::CreateGameObject("spinner").AddComponent<Spinner>();
  engine.Step(1.0f / 60.0f);  // Start runs once
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000Behaviours);

engine::Task WaitLong() { co_await engine::WaitForSeconds{1e9f}; }

void BM_TaskStartStop(benchmark::State& state) {
  engine::Engine engine;
  std::vector<engine::TaskHandle> alive;
  for (int64_t i = 0; i < state.range(0); ++i) alive.push_back(engine::Tasks().Start(WaitLong()));
  engine.Step(1.0f / 60.0f);
  // Stopped in the order they were started, as effects end, with the others alive.
  std::vector<engine::TaskHandle> batch(16);
  for (auto _ : state) {
    for (auto& h : batch) h = engine::Tasks().Start(WaitLong());
    for (auto h : batch) engine::Tasks().Stop(h);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 16);
}
BENCHMARK(BM_TaskStartStop)->Arg(10)->Arg(100000);

}  // namespace

// Prints the ratio of the two after the table, so one run gives the comparison.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), full = reporter.Time("BM_FrameWith1000Behaviours");
  if (empty > 0)
    std::printf("1,000 behaviours cost %.1fx an empty frame (%.2f us vs %.3f us)\n", full / empty, full / 1000.0,
                empty / 1000.0);
  const double few = reporter.Time("BM_TaskStartStop/10"), many = reporter.Time("BM_TaskStartStop/100000");
  if (few > 0)
    std::printf("a routine started and stopped with 100,000 alive costs %.2fx what it costs with 10 (%.0f ns vs %.0f ns)\n",
                many / few, many / 16, few / 16);
  benchmark::Shutdown();
  return 0;
}
