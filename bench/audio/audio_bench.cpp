// A frame that plays one effect (the revive countdown's tick can be asked for every
// frame) against an empty frame, on the headless device; also counts heap
// allocations per played frame, which must be zero once the clip is cached.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Engine.h"

namespace {

std::shared_ptr<engine::AudioClip> Tick() {
  auto clip = std::make_shared<engine::AudioClip>(std::vector<int16_t>(1323, 100), 1, 44100);  // 30 ms
  clip->SetAssetPath("Sound/RestartTime");
  return clip;
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

size_t g_allocationsPerFrame = 0;

void BM_FrameWithOneShot(benchmark::State& state) {
  engine::InstallAudio(std::make_unique<engine::NullAudioDevice>());
  {
    engine::Engine engine;
    auto& source = engine::CreateGameObject("SoundManager").AddComponent<engine::AudioSource>();
    auto clip = Tick();
    for (int i = 0; i < 100; ++i) {  // settle: buffers reach their working size
      source.PlayOneShot(clip);
      engine.Step(1.0f / 60.0f);
    }
    const long before = bench::Allocations();
    size_t frames = 0;
    for (auto _ : state) {
      source.PlayOneShot(clip);
      engine.Step(1.0f / 60.0f);
      ++frames;
    }
    g_allocationsPerFrame = static_cast<size_t>(bench::Allocations() - before) / std::max<size_t>(1, frames);
  }
  engine::InstallAudio(nullptr);
}
BENCHMARK(BM_FrameWithOneShot);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), played = reporter.Time("BM_FrameWithOneShot");
  if (empty > 0)
    std::printf("a frame playing one effect costs %.1fx an empty frame (%.3f us vs %.3f us), %zu allocations per frame\n",
                played / empty, played / 1000.0, empty / 1000.0, g_allocationsPerFrame);
  benchmark::Shutdown();
  return 0;
}
