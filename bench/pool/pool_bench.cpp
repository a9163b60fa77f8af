// 10,000 copies of an effect-sized template (a root with a behaviour and four
// children) handed out by the pool and returned, against building each one from the
// template and destroying it. The copies go out in batches: 20 alive at a time, as in
// play, and all 10,000 at once, where moving an object out of a parent with thousands
// of children (an engine cost, the same for both) dominates. Also counts heap
// allocations per pooled spawn and return, which must be zero once the pool is warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Template.h"
#include "game/services/PoolManager.h"

namespace {

constexpr int kCopies = 10000;
const std::string kName = "BenchEffect";
const char* kFolder = "Prefab/Effect/";

struct BenchSpin : engine::Behaviour {
  float speed = 90;
  void OnEnable() override { transform().SetLocalRotation(0); }
  void Update() override {}
};

// Writes the template into a folder of its own and points the asset loader at it.
void UseBenchAssets() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterSceneAssetLoaders();
  engine::Components().Add<BenchSpin>("BenchSpin").Field("speed", &BenchSpin::speed);
  const auto root = std::filesystem::temp_directory_path() / "cc_bench_pool";
  std::filesystem::create_directories(root / kFolder);
  std::ofstream(root / kFolder / (kName + ".json")) << R"({"name": "BenchEffect",
    "components": [{"type": "BenchSpin", "speed": 180}],
    "children": [{"name": "Glow", "transform": {"scale": [2, 2]}}, {"name": "Ring"},
                 {"name": "Sparks", "children": [{"name": "Core"}]}]})";
  engine::Assets::SetRoot(root);
}

engine::Vec3 Place(int i) { return {static_cast<float>(i % 7), static_cast<float>(i), 0}; }

size_t g_allocationsPerCopy = 0;

void BM_PoolSpawnDespawn(benchmark::State& state) {
  UseBenchAssets();
  PoolManager::ResetForTests();
  engine::Engine engine;
  engine::GameObject& map = engine::CreateGameObject("Map");
  const int batch = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> out(static_cast<size_t>(batch));
  auto cycle = [&] {
    for (int done = 0; done < kCopies; done += batch) {
      int copy = done;
      for (engine::GameObject*& g : out)
        g = PoolManager::Spawn<engine::GameObject>(kName, kFolder, Place(copy++), &map.transform());
      for (engine::GameObject* g : out) PoolManager::Despawn(*g);
    }
  };
  cycle();  // the pool grows to 10,000 copies once
  cycle();  // and every list reaches its working size
  const long before = bench::Allocations();
  size_t cycles = 0;
  for (auto _ : state) {
    cycle();
    ++cycles;
  }
  const auto allocations = static_cast<size_t>(bench::Allocations() - before);
  g_allocationsPerCopy = std::max(g_allocationsPerCopy, allocations / std::max<size_t>(1, cycles * kCopies));
  state.SetItemsProcessed(static_cast<int64_t>(cycles) * kCopies);
  PoolManager::ResetForTests();
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(20)->Arg(kCopies)->Unit(benchmark::kMillisecond);

void BM_InstantiateDestroy(benchmark::State& state) {
  UseBenchAssets();
  engine::Engine engine;
  engine::GameObject& map = engine::CreateGameObject("Map");
  auto prefab = engine::Assets::Load<engine::Prefab>(std::string(kFolder) + kName);
  const int batch = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> out(static_cast<size_t>(batch));
  size_t cycles = 0;
  for (auto _ : state) {
    for (int done = 0; done < kCopies; done += batch) {
      int copy = done;
      for (engine::GameObject*& g : out) {
        g = &engine::Instantiate(*prefab, &map.transform(), true);
        g->transform().SetPosition(Place(copy++));
      }
      for (engine::GameObject* g : out) engine.DestroyImmediate(*g);
    }
    ++cycles;
  }
  state.SetItemsProcessed(static_cast<int64_t>(cycles) * kCopies);
}
BENCHMARK(BM_InstantiateDestroy)->Arg(20)->Arg(kCopies)->Unit(benchmark::kMillisecond);

}  // namespace

// Prints the ratio of building to pooling after the table.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string batch : {"20", "10000"}) {
    const double pool = reporter.Time("BM_PoolSpawnDespawn/" + batch);  // ms
    const double build = reporter.Time("BM_InstantiateDestroy/" + batch);
    if (pool > 0 && build > 0)
      std::printf("10,000 copies, %s alive at a time: building takes %.1fx the time of pooling (pool %.2f ms, build %.2f ms)\n",
                  batch.c_str(), build / pool, pool, build);
  }
  std::printf("%zu heap allocations per pooled spawn and return\n", g_allocationsPerCopy);
  benchmark::Shutdown();
  return 0;
}
