// Physics and animation per frame: a fast ball sweeping a course of 100 volumes,
// and 100 animators and tweens, each against an empty frame; also counts heap
// allocations in steady play (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60.0f;

struct Counter : Behaviour {
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// Walls on both sides and a coin in the middle of each of 33 segments, 2.8 apart.
struct Course {
  // Declared before world, so world is destroyed first; the destructor detaches it from the engine
  // before that happens.
  Engine engine;
  PhysicsWorld world;
  CircleCollider* ball = nullptr;
  Course() {
    engine.SetStage(StageSlot::Physics, &world);
    for (int i = 0; i < 33; ++i) {
      // Each wall is 2.8 tall, the same as the spacing, so each side forms an unbroken column. Two
      // walls and a coin in 33 segments make 99 volumes, and the ball is the hundredth.
      const float y = 2.8f * static_cast<float>(i);
      for (float x : {-1.5f, 1.5f}) {
        auto& wall = CreateGameObject("wall").AddComponent<BoxCollider>();
        wall.transform().SetPosition({x, y});
        wall.size = {0.2f, 2.8f};
        wall.isTrigger = true;
      }
      auto& coin = CreateGameObject("coin").AddComponent<CircleCollider>();
      coin.transform().SetPosition({0, y + 1.4f});
      coin.radius = 0.1f;
      coin.isTrigger = true;
    }
    GameObject& b = CreateGameObject("ball");
    b.AddComponent<Counter>();
    ball = &b.AddComponent<CircleCollider>();
    ball->radius = 0.1f;
    ball->isTrigger = true;
  }
  ~Course() { engine.SetStage(StageSlot::Physics, nullptr); }
  // Moves the ball before stepping, so the physics stage sees this frame's move. At 6 units/s a
  // frame covers 0.1, so one climb to 90 takes about 900 frames.
  void Frame() {
    Vec3 p = ball->transform().position();
    p.y += 6.0f * kDt;
    if (p.y > 90) {
      p.y = 0;
      // The jump from 90 back to 0 is a teleport; without this the sweep would treat it as one
      // move back through the whole course.
      ball->SkipNextSweep();
    }
    ball->transform().SetPosition(p);
    engine.Step(kDt);
  }
};

struct Animated {
  Engine engine;
  Animated() {
    for (int i = 0; i < 100; ++i) {
      GameObject& g = CreateGameObject("anim");
      // The rotation track below finds this child by its name, so the two strings must match.
      CreateGameObject("Skin").SetParent(&g, false);
      auto& a = g.AddComponent<Animator>();
      // Both tracks end in the pose they start from (scale 1 to 1.2 to 1, angle 0 to 360), so
      // repeating the state shows no jump.
      a.states = {{"Idle", 1.0f, true,
                   {{"", AnimProperty::Scale, {{0, {1, 1}}, {0.5f, {1.2f, 1.2f}}, {1, {1, 1}}}},
                    {"Skin", AnimProperty::Rotation, {{0, {0}}, {1, {360}}}}}}};
      a.defaultState = "Idle";
      a.Play("Idle");
      auto& t = CreateGameObject("tween").AddComponent<TweenScale>();
      t.to = {1.2f, 1.2f, 1};
      t.duration = 0.3f;
      // A single 0.3 s run would be over after 18 frames, before the 120 warm-up frames end; going
      // back and forth keeps the tween working while it is measured.
      t.style = TweenStyle::PingPong;
    }
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptyFrame);

void BM_PhysicsCourse(benchmark::State& state) {
  Course course;
  for (int i = 0; i < 600; ++i) course.Frame();  // warm up: every buffer at its size
  for (auto _ : state) course.Frame();
}
BENCHMARK(BM_PhysicsCourse);

void BM_AnimatorsAndTweens(benchmark::State& state) {
  Animated scene;
  // Two seconds of frames: two full passes of the 1 s Idle state and several tween legs before
  // timing starts.
  for (int i = 0; i < 120; ++i) scene.engine.Step(kDt);
  for (auto _ : state) scene.engine.Step(kDt);
}
BENCHMARK(BM_AnimatorsAndTweens);

// After 600 warm-up frames, so one-off growth is not counted.
template <class Scene, class F>
long SteadyAllocations(int frames, Scene& scene, F frame) {
  // For the course, warm-up carries the ball to about y = 60, so the 600 counted frames include
  // the wrap at 90 as well as plain flight.
  for (int i = 0; i < 600; ++i) frame(scene);
  return bench::AllocationsOver(frames, [&] { frame(scene); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Time gives 0 for a benchmark that did not run, for example when filtered out, so this guards
  // the divisions. Both times are in the same default unit, so the ratio needs no conversion.
  if (const double empty = reporter.Time("BM_EmptyFrame"); empty > 0) {
    std::printf("physics course (100 volumes, fast ball): %.1fx an empty frame\n",
                reporter.Time("BM_PhysicsCourse") / empty);
    std::printf("100 animators + 100 tweens: %.1fx an empty frame\n", reporter.Time("BM_AnimatorsAndTweens") / empty);
  }
  {
    // These counts run on fresh scenes outside the timed loops, whichever benchmarks were
    // selected. The block destroys the course and its engine before the next scene builds another.
    Course course;
    std::printf("heap allocations in 600 physics frames: %ld\n",
                SteadyAllocations(600, course, [](Course& c) { c.Frame(); }));
  }
  {
    Animated scene;
    std::printf("heap allocations in 600 animation frames: %ld\n",
                SteadyAllocations(600, scene, [](Animated& s) { s.engine.Step(kDt); }));
  }
  benchmark::Shutdown();
  return 0;
}
