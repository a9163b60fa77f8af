// Raising an event against calling its handlers directly (the reference), and the
// gold label text against a plain integer format. Each event benchmark reports
// the ratio to the reference in its "vs_direct" counter.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <string>

#include "game/core/EventManager.h"
#include "game/core/GameTool.h"
#include "game/core/NumberText.h"

namespace {

struct Sink {
  int64_t total = 0;
  void On(const std::any& data) { total += data.has_value() ? 1 : 2; }
};

constexpr int kHandlers = 4;

// Nanoseconds per iteration of `f`, measured outside the benchmark loop.
template <class F>
double NanosPer(F&& f, int iterations) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < iterations; ++i) f();
  const std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
  return d.count() / iterations;
}

void BM_EventCall(benchmark::State& state) {
  EventManager::ResetForTests();
  Sink sinks[kHandlers];
  for (auto& s : sinks) EventManager::Add(EventNames::ON_GAME_TIMER, GameEvent::Of(&s, &Sink::On));
  const std::any none;
  auto direct = [&] {
    for (auto& s : sinks) s.On(none);
    benchmark::DoNotOptimize(sinks);
  };
  auto viaBus = [&] { EventManager::Call(EventNames::ON_GAME_TIMER); };
  for (auto _ : state) viaBus();
  const double ref = NanosPer(direct, 1'000'000);
  const double bus = NanosPer(viaBus, 1'000'000);
  state.counters["vs_direct"] = bus / ref;
  EventManager::ResetForTests();
}
BENCHMARK(BM_EventCall);

void BM_GoldToString(benchmark::State& state) {
  double gold = 1234567;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameTool::GoldToString(gold));
    gold += 1;
  }
  const double ref = NanosPer([&] { benchmark::DoNotOptimize(std::to_string(static_cast<int64_t>(gold))); }, 200'000);
  const double ours = NanosPer([&] { benchmark::DoNotOptimize(GameTool::GoldToString(gold)); }, 200'000);
  state.counters["vs_to_string"] = ours / ref;
}
BENCHMARK(BM_GoldToString);

}  // namespace

BENCHMARK_MAIN();
