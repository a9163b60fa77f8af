// One frame of a running level (ball in flight, every segment loaded, camera
// following) against an empty engine frame, and the heap allocations such a frame
// makes once the run is in steady flight (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/app/GameSetup.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/ElementColliderTrigger.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableWriter.h"

namespace {

constexpr float kDt = 1.0f / 60;

std::map<std::string, std::vector<uint8_t>>& TableFiles() {
  static std::map<std::string, std::vector<uint8_t>> files;
  return files;
}

void PutTables() {
  auto put = [](const std::string& table, const std::vector<TableRow>& rows) {
    TableFiles()["Pack/ExcelData/" + table] = EncodeTable(FindTable(table)->fields, rows);
  };
  // Frame, finish line and wall; a cannon; a wall with a coin; an empty segment.
  put("Level_Item", {TableRow{int32_t{1}, int32_t{1}, int32_t{0}, std::string("Bench"), std::string("30|10|11|31"),
                              std::string(";"), int32_t{1}, int32_t{0}}});
  TableRow colors{int32_t{1}, std::string("group")};
  for (int i = 0; i < 13; ++i) colors.emplace_back(std::string("FFFFFFFF"));
  put("ColorGroup_Item", {colors});
  put("Actor_Item", {TableRow{int32_t{1}, std::string("Ball"), std::string("-"), std::string(""), int32_t{0},
                              std::string("0"), std::string("Actor1"), std::string("icon")}});
  SetTableBytesSource([](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    auto it = TableFiles().find(path);
    if (it == TableFiles().end()) return std::nullopt;
    return it->second;
  });
}

// A level in flight with every segment loaded: the ball drifts up through the empty
// top segment so slowly (1e-4 units/s) that millions of frames touch nothing.
struct RunningLevel {
  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  PlayerControl* player = nullptr;

  RunningLevel() {
    engine::Assets::SetRoot(CC_GAMEPLAY_FIXTURES);
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
    engine.SetStage(engine::StageSlot::Input, &input);
    engine.SetStage(engine::StageSlot::Physics, &physics);
    PutTables();
    DataModuleManger::getInstance().RegisterDataModule();
    PlayerInfo::getInstance().Init();

    engine::GameObject& managers = engine::CreateGameObject("Managers");
    managers.AddComponent<GameManager>();
    managers.AddComponent<MapControl>();
    engine::GameObject& ball = engine::CreateGameObject("Ball");
    player = &ball.AddComponent<PlayerControl>();
    player->moveSpeed = 1e-4f;
    player->StartPos = {0.8f, 8.5f};
    engine::GameObject& volume = ball.AddChild(engine::GameObject::CreateDetached("Collider"));
    auto& circle = volume.AddComponent<engine::CircleCollider>();
    circle.isTrigger = true;
    circle.radius = 0.05f;
    volume.AddComponent<ElementColliderTrigger>();
    engine::GameObject& cam = engine::CreateGameObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<FixedFollowCamera>();
    camera.target = &ball.transform();
    player->FollowCamera = &camera;
    engine.Step(kDt);

    PlayerInfo::getInstance().SetSelectLevelId(1);
    GameManager::Instance().ChangeState(GameState::Gameing);
    NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
    level->LoadMap(2);
    level->LoadMap(3);
    for (int i = 0; i < 100; ++i) engine.Step(kDt);  // past the skin's entrance
    engine::Input::InjectTap();
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
  }
  ~RunningLevel() {
    engine.SetStage(engine::StageSlot::Input, nullptr);
    engine.SetStage(engine::StageSlot::Physics, nullptr);
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptyFrame);

void BM_RunningLevelFrame(benchmark::State& state) {
  RunningLevel run;
  if (!run.player->IsMove()) state.SkipWithError("the ball is not in flight");
  // Warm-up frames first, so one-off growth (lists reaching their size) is not counted.
  for (int i = 0; i < 600; ++i) run.engine.Step(kDt);
  const long before = bench::Allocations();
  for (auto _ : state) run.engine.Step(kDt);
  const double allocations = static_cast<double>(bench::Allocations() - before);
  state.counters["allocs"] = allocations;
  state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
  if (PlayerInfo::getInstance().IsDie()) state.SkipWithError("the ball touched something");
}
BENCHMARK(BM_RunningLevelFrame);

}  // namespace

// Prints the ratio of the two after the table, so one run gives the comparison.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAllComponents();
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), level = reporter.Time("BM_RunningLevelFrame");
  if (empty > 0 && level > 0)
    std::printf("a running level's frame costs %.1fx an empty frame (%.3f us vs %.3f us), %g allocations per frame\n",
                level / empty, level / 1000.0, empty / 1000.0,
                reporter.Counter("BM_RunningLevelFrame", "allocs/frame", -1));
  benchmark::Shutdown();
  return 0;
}
