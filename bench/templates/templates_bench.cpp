// Building a segment-sized tree (1 + 10 cannons with a gun and a tip each) from a
// parsed template and by copying a live one, against building it by hand in code.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/common/TimesReporter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

namespace {

struct Cannon : engine::Behaviour {
  float speed = 1;
  engine::Vec3 aim;
  engine::Ref<engine::Transform> gun;
  void Update() override {}
};

constexpr int kCannons = 10;

// Ties the strings used in the template's JSON to the C++ type and its members, so a renamed field
// must change in both places. BM_BuildByHand does without it because ByHand names Cannon directly.
void Register() {
  engine::Components().Add<Cannon>("Cannon").Field("speed", &Cannon::speed).Field("aim", &Cannon::aim).Field(
      "gun", &Cannon::gun);
}

// Builds 31 objects: the root and ten cannons, each with a gun that holds a tip. Ownership passes
// upward through each AddChild, and the caller owns the finished root.
std::unique_ptr<engine::GameObject> ByHand() {
  auto root = engine::GameObject::CreateDetached("Segment");
  for (int i = 0; i < kCannons; ++i) {
    auto cannon = engine::GameObject::CreateDetached("Cannon" + std::to_string(i));
    cannon->transform().SetLocalPosition({0, static_cast<float>(i), 0});
    auto gun = engine::GameObject::CreateDetached("Gun");
    gun->transform().SetLocalRotation(90);
    gun->AddChild(engine::GameObject::CreateDetached("Tip"));
    auto& c = cannon->AddComponent<Cannon>();
    c.speed = 3;
    c.aim = {0, 1, 0};
    // The local gun pointer is empty once moved, so the transform is taken from the reference
    // AddChild returns. The object itself stays where it was, which keeps that address good.
    c.gun = &cannon->AddChild(std::move(gun)).transform();
    root->AddChild(std::move(cannon));
  }
  return root;
}

// Has to describe the same tree as ByHand, values included, or the ratios compare different work.
// For i = 2 the text names Cannon2 at position [0, 2] with speed 3, and its gun field refers to
// the child called Gun.
std::shared_ptr<engine::Prefab> SegmentTemplate() {
  std::string text = R"({"name": "Segment", "children": [)";
  for (int i = 0; i < kCannons; ++i) {
    // JSON allows no trailing comma, so the separator goes before each entry except the first.
    if (i) text += ",";
    text += R"({"name": "Cannon)" + std::to_string(i) + R"(", "transform": {"position": [0, )" + std::to_string(i) +
            R"(]}, "components": [{"type": "Cannon", "speed": 3, "aim": [0, 1, 0], "gun": "Gun"}],
               "children": [{"name": "Gun", "transform": {"rotation": 90}, "children": [{"name": "Tip"}]}]})";
  }
  return engine::Prefab::Parse(text + "]}", "bench.json");
}

void BM_BuildByHand(benchmark::State& state) {
  // The returned tree is a temporary that dies within the iteration, so destroying its 31 objects
  // is timed along with building them.
  for (auto _ : state) benchmark::DoNotOptimize(ByHand());
}
BENCHMARK(BM_BuildByHand);

void BM_InstantiateTemplate(benchmark::State& state) {
  Register();
  // Parsing happens once, before the loop, so only instantiation is timed.
  auto prefab = SegmentTemplate();
  for (auto _ : state) benchmark::DoNotOptimize(engine::InstantiateDetached(*prefab));
}
BENCHMARK(BM_InstantiateTemplate);

void BM_CloneLive(benchmark::State& state) {
  Register();
  // The source is the tree ByHand makes, so the copy has the same shape as in the other two
  // benchmarks.
  auto original = ByHand();
  for (auto _ : state) benchmark::DoNotOptimize(engine::CloneDetached(*original));
}
BENCHMARK(BM_CloneLive);

}  // namespace

// Prints the ratios against building by hand after the table.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Times are in the default nanoseconds, hence the division by 1000 for microseconds. Nothing is
  // printed if the baseline did not yield a positive time, since both ratios divide by it.
  if (const double hand = reporter.Time("BM_BuildByHand"); hand > 0)
    std::printf("template: %.1fx building by hand, copy: %.1fx (by hand %.2f us)\n",
                reporter.Time("BM_InstantiateTemplate") / hand, reporter.Time("BM_CloneLive") / hand, hand / 1000.0);
  benchmark::Shutdown();
  return 0;
}
