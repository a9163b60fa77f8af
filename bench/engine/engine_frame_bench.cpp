// One engine frame with 1,000 active behaviours against an empty frame.
#include <benchmark/benchmark.h>

#include <cstdio>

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
  benchmark::Shutdown();
  return 0;
}
