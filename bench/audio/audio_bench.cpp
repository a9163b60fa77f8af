// A frame that plays one effect (the revive countdown's tick can be asked for every
// frame) against an empty frame, on the headless device; also counts heap
// allocations per played frame, which must be zero once the clip is cached.
//
// And the mixing itself: a frame's worth of output (1/60 s at 48 kHz) summed from
// looping stereo music and four effects at 22.05 kHz, resampled on the way, by
// VoiceMixer, the mixer the browser device runs in its audio callback (on the desktop
// SDL_mixer does this work in its own thread). Its cost is printed as a share of the
// audio it makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/VoiceMixer.h"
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

// `seconds` of a tone at `rate`, as a decoded clip holds it.
std::shared_ptr<engine::AudioClip> Tone(double seconds, int rate, int channels, double hz) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(12000 * std::sin(static_cast<double>(i / static_cast<size_t>(channels)) * hz * 6.283185 / rate));
  return std::make_shared<engine::AudioClip>(std::move(pcm), channels, rate);
}

constexpr int kOutputRate = 48000;
constexpr int kFramesPerTick = kOutputRate / 60;
size_t g_mixAllocations = 0;

void BM_MixMusicAndEffects(benchmark::State& state) {
  engine::VoiceMixer mixer(kOutputRate);
  mixer.Play(Tone(30, 44100, 2, 220), {.loop = true, .volume = 0.8f});
  const auto effect = Tone(2, 22050, 1, 880);
  for (int i = 0; i < 4; ++i) mixer.Play(effect, {.loop = true});
  std::vector<float> left(static_cast<size_t>(kFramesPerTick)), right(left.size());
  const long before = bench::Allocations();
  for (auto _ : state) {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    mixer.Mix(left.data(), right.data(), kFramesPerTick);
    benchmark::DoNotOptimize(left.data());
    benchmark::DoNotOptimize(right.data());
  }
  g_mixAllocations = static_cast<size_t>(bench::Allocations() - before);
  if (mixer.SoundingCount() != 5) state.SkipWithError("a voice stopped");
}
BENCHMARK(BM_MixMusicAndEffects);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), played = reporter.Time("BM_FrameWithOneShot");
  if (empty > 0)
    std::printf("a frame playing one effect costs %.1fx an empty frame (%.3f us vs %.3f us), %zu allocations per frame\n",
                played / empty, played / 1000.0, empty / 1000.0, g_allocationsPerFrame);
  const double mix = reporter.Time("BM_MixMusicAndEffects");  // ns for 1/60 s of sound
  if (mix > 0)
    std::printf("mixing music and four effects: %.1f us for 1/60 s of sound, %.2f%% of real time, %zu allocations\n",
                mix / 1000.0, mix / 1e9 * 60 * 100, g_mixAllocations);
  benchmark::Shutdown();
  return 0;
}
