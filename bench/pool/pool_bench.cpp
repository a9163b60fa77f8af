// Copies handed out by the pool and returned, against building each one from its
// template and destroying it: 10,000 copies a run, in batches of 20 alive at a time
// (how segments and effects come and go in play) and all 10,000 at once, where
// moving an object out of a parent with thousands of children (an engine cost, the
// same for both) dominates.
//
// Two kinds of template: an effect-sized one of the bench's own (a root with one
// behaviour and four children), and the game's real pooled ones from the shipped
// assets: the hit effect (which starts its return task whenever it is handed out),
// the ice effect, a coin and a course segment (the segment 20 alive only: 10,000 of
// them would be 700,000 objects).
//
// bench_pool counts no allocations, so neither side pays for counting them;
// bench_pool_allocations is the same program with the counting malloc, and prints
// the heap allocations per pooled spawn and return, which must be zero once warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/assets/Assets.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Template.h"
#include "game/app/GameSetup.h"
#include "game/services/PoolManager.h"

namespace {

constexpr int kCopies = 10000;

struct BenchSpin : engine::Behaviour {
  float speed = 90;
  void OnEnable() override { transform().SetLocalRotation(0); }
  void Update() override {}
};

// A template of the bench's own, or one of the game's.
struct Template {
  std::string name;
  std::string folder;
};
const Template kBench{"BenchEffect", "Prefab/Effect/"};
const std::vector<Template> kReal{{"HitEffect", "Prefab/Effect/"},
                                  {"EffectTriggerIce", "Prefab/Effect/"},
                                  {"Coin", "Prefab/Game/"},
                                  {"1_map1001", "Rush_map/"}};

// The bench's own template lives in a folder of its own, beside nothing else; the
// game's are read from the build's asset root.
void UseAssets(bool real) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::InstallDesktopCodecs();
    RegisterAllComponents();
    engine::Components().Add<BenchSpin>("BenchSpin").Field("speed", &BenchSpin::speed);
  }
  static const std::filesystem::path shipped = engine::Assets::Root();
  if (real) {
    engine::Assets::SetRoot(shipped);
    return;
  }
  const auto root = std::filesystem::temp_directory_path() / "cc_bench_pool";
  std::filesystem::create_directories(root / kBench.folder);
  std::ofstream(root / kBench.folder / (kBench.name + ".json")) << R"({"name": "BenchEffect",
    "components": [{"type": "BenchSpin", "speed": 180}],
    "children": [{"name": "Glow", "transform": {"scale": [2, 2]}}, {"name": "Ring"},
                 {"name": "Sparks", "children": [{"name": "Core"}]}]})";
  engine::Assets::SetRoot(root);
}

engine::Vec3 Place(int i) { return {static_cast<float>(i % 7), static_cast<float>(i), 0}; }

long g_allocationsPerCopy = 0;

void PoolSpawnDespawn(benchmark::State& state, const Template& t, bool real) {
  UseAssets(real);
  PoolManager::ResetForTests();
  engine::Engine engine;
  engine::GameObject& map = engine::CreateGameObject("Map");
  const int batch = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> out(static_cast<size_t>(batch));
  auto cycle = [&] {
    for (int done = 0; done < kCopies; done += batch) {
      int copy = done;
      for (engine::GameObject*& g : out)
        g = PoolManager::Spawn<engine::GameObject>(t.name, t.folder, Place(copy++), &map.transform());
      for (engine::GameObject* g : out) PoolManager::Despawn(*g);
    }
  };
  cycle();  // the pool grows to its size once
  cycle();  // and every list reaches its working size
  const long before = bench::Allocations();
  long cycles = 0;
  for (auto _ : state) {
    cycle();
    ++cycles;
  }
  if (before >= 0)
    g_allocationsPerCopy = std::max(g_allocationsPerCopy, (bench::Allocations() - before) / std::max(1L, cycles * kCopies));
  state.SetItemsProcessed(cycles * kCopies);
  PoolManager::ResetForTests();
}

void InstantiateDestroy(benchmark::State& state, const Template& t, bool real) {
  UseAssets(real);
  engine::Engine engine;
  engine::GameObject& map = engine::CreateGameObject("Map");
  auto prefab = engine::Assets::Load<engine::Prefab>(t.folder + t.name);
  if (!prefab) {
    state.SkipWithError(("no template " + t.folder + t.name).c_str());
    return;
  }
  const int batch = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> out(static_cast<size_t>(batch));
  long cycles = 0;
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
  state.SetItemsProcessed(cycles * kCopies);
}

void Register() {
  auto both = [](const std::string& label, const Template& t, bool real, bool many) {
    auto* pool = benchmark::RegisterBenchmark(("BM_PoolSpawnDespawn" + label).c_str(),
                                              [t, real](benchmark::State& s) { PoolSpawnDespawn(s, t, real); });
    auto* fresh = benchmark::RegisterBenchmark(("BM_InstantiateDestroy" + label).c_str(),
                                               [t, real](benchmark::State& s) { InstantiateDestroy(s, t, real); });
    for (auto* b : {pool, fresh}) {
      b->Arg(20)->Unit(benchmark::kMillisecond);
      if (many) b->Arg(kCopies);
    }
  };
  both("", kBench, false, true);
  for (const Template& t : kReal) both("_" + t.name, t, true, t.folder != "Rush_map/");
}

}  // namespace

// Prints the ratio of building to pooling for each template after the table.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::vector<std::string> labels{""};
  for (const Template& t : kReal) labels.push_back("_" + t.name);
  for (const std::string& label : labels)
    for (const std::string batch : {"20", "10000"}) {
      const double pool = reporter.Time("BM_PoolSpawnDespawn" + label + "/" + batch);  // ms
      const double build = reporter.Time("BM_InstantiateDestroy" + label + "/" + batch);
      if (pool > 0 && build > 0)
        std::printf("%s, 10,000 copies, %s alive at a time: building takes %.1fx the time of pooling (pool %.2f ms, build %.2f ms)\n",
                    label.empty() ? "the bench's template" : label.c_str() + 1, batch.c_str(), build / pool, pool, build);
    }
  if (bench::Allocations() >= 0) std::printf("%ld heap allocations per pooled spawn and return\n", g_allocationsPerCopy);
  benchmark::Shutdown();
  return 0;
}
