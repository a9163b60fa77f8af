// A frame that plays one effect (the revive countdown's tick can be asked for every
// frame) against an empty frame, on the headless device; also counts heap
// allocations per played frame, which must be zero once the clip is cached.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioDevice.h"
#include "engine/scene/Engine.h"

namespace {
std::atomic<size_t> g_allocations{0};
}

void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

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
    const size_t before = g_allocations;
    size_t frames = 0;
    for (auto _ : state) {
      source.PlayOneShot(clip);
      engine.Step(1.0f / 60.0f);
      ++frames;
    }
    g_allocationsPerFrame = (g_allocations - before) / std::max<size_t>(1, frames);
  }
  engine::InstallAudio(nullptr);
}
BENCHMARK(BM_FrameWithOneShot);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    double empty = 0, played = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.benchmark_name() == "BM_EmptyFrame") empty = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "BM_FrameWithOneShot") played = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.empty > 0)
    std::printf("a frame playing one effect costs %.1fx an empty frame (%.3f us vs %.3f us), %zu allocations per frame\n",
                reporter.played / reporter.empty, reporter.played / 1000.0, reporter.empty / 1000.0,
                g_allocationsPerFrame);
  benchmark::Shutdown();
  return 0;
}
