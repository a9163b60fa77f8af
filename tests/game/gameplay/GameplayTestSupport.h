#pragma once
// A small world for gameplay tests: fixture segments and effects under
// tests/fixtures/gameplay, tables served from memory, a recording host, a ball with
// its trigger volume, a follow camera, and the scene's managers. Frames are driven
// with Step(); nothing reads the wall clock.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnim.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Random.h"
#include "game/core/EventManager.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/ElementColliderTrigger.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/RegisterGameplay.h"
#include "game/services/PoolManager.h"
#include "game/services/ResourcesManager.h"
#include "game/services/ServicesComponents.h"
#include "game/services/SoundManager.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableWriter.h"

class GameplayRecordingHost final : public engine::HostBridge {
 public:
  void LogEvent(const std::string& key) override { points.push_back(key); }
  void LogEvent(const std::string& key, const std::string& value) override { points.push_back(key + "=" + value); }
  void Vibrate(int64_t) override { ++vibrations; }

  std::vector<std::string> points;
  int vibrations = 0;
};

// Records what gameplay asks of the screens, in order.
class RecordingScreens final : public GameScreens {
 public:
  void OpenMain(int bottomState, int tabState, bool isLoading) override {
    calls.push_back("OpenMain " + std::to_string(bottomState) + " " + std::to_string(tabState) + " " +
                    (isLoading ? "loading" : "-"));
  }
  void CloseMain() override { calls.push_back("CloseMain"); }
  void OpenBattleUI() override { calls.push_back("OpenBattleUI"); }
  void CloseBattleUI() override { calls.push_back("CloseBattleUI"); }
  void CloseGuide() override { calls.push_back("CloseGuide"); }
  void OpenGameResult(LevelDataBase* levelData) override {
    calls.push_back(levelData ? "OpenGameResult" : "OpenGameResult none");
  }
  void OpenRestart() override { calls.push_back("OpenRestart"); }

  std::vector<std::string> calls;
};

// Counts the payloads raised on one key.
class GameplayEventRecorder {
 public:
  explicit GameplayEventRecorder(const char* key) : key_(key) {
    EventManager::Add(key_, GameEvent::Of(this, &GameplayEventRecorder::On));
  }
  ~GameplayEventRecorder() { EventManager::Remove(key_, GameEvent::Of(this, &GameplayEventRecorder::On)); }
  void On(const std::any& data) { payloads.push_back(data); }
  std::vector<std::any> payloads;

 private:
  const char* key_;
};

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    ResetStatics();
    engine::Random::Seed(7);
    auto recording = std::make_unique<GameplayRecordingHost>();
    host = recording.get();
    engine::InstallHost(std::move(recording));
    auto recordingScreens = std::make_unique<RecordingScreens>();
    screens = recordingScreens.get();
    GameScreens::Install(std::move(recordingScreens));

    engine::RegisterRenderComponents(engine::Components());
    engine::RegisterPhysicsComponents(engine::Components());
    engine::RegisterAnimComponents(engine::Components());
    RegisterServicesComponents(engine::Components());
    RegisterGameplayComponents(engine::Components());
    engine::Assets::SetRoot(CC_TEST_FIXTURES "/gameplay");
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

    engine.SetStage(engine::StageSlot::Input, &input);
    engine.SetStage(engine::StageSlot::Physics, &physics);

    PutTables();
    DataModuleManger::getInstance().RegisterDataModule();
    PlayerInfo::getInstance().Init();
    BuildWorld();
  }

  void TearDown() override {
    engine.SetStage(engine::StageSlot::Input, nullptr);
    engine.SetStage(engine::StageSlot::Physics, nullptr);
    ResetStatics();
    engine::Assets::SetRoot(CC_ASSETS_DIR);
    SetTableBytesSource({});
    engine::InstallHost(nullptr);
  }

  static void ResetStatics() {
    engine::InstallSettings(nullptr);
    EventManager::ResetForTests();
    DataModuleManger::ResetForTests();
    PlayerInfo::ResetForTests();
    PoolManager::ResetForTests();
    ResourcesManager::ResetForTests();
    GameScreens::Install(nullptr);
  }

  // Levels: 1 has four plain segments; 2 a cannon then a wall (with a coin below it);
  // 3 a self-firing cannon; 4 the finish line with a wall above it; 5 names a segment
  // that has no template.
  void PutTables() {
    Put("Level_Item",
        {Level(1, "1|2|3|4"), Level(2, "10|11"), Level(3, "20|21"), Level(4, "30|31"), Level(5, "1|99|2")});
    Put("ColorGroup_Item", {Colors(1, "FF0000FF"), Colors(2, "00FF00FF")});
    Put("Actor_Item", {TableRow{int32_t{1}, std::string("Ball"), std::string("-"), std::string(""), int32_t{0},
                                std::string("0"), std::string("Actor1"), std::string("icon")}});
    Put("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map10,1_map11"), int32_t{3}},
                               TableRow{int32_t{2}, std::string("1_map2"), int32_t{1}}});
    Put("EndLessLevel_Item", {TableRow{int32_t{1}, std::string("1,2"), int32_t{2}},
                              TableRow{int32_t{2}, std::string("2"), int32_t{1}}});
  }

  void Put(const std::string& table, const std::vector<TableRow>& rows) {
    files["Pack/ExcelData/" + table] = EncodeTable(FindTable(table)->fields, rows);
    SetTableBytesSource([this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }

  static TableRow Level(int32_t id, const std::string& mapId) {
    return {id, id, id - 1, "Level " + std::to_string(id), mapId, std::string(";"), int32_t{1}};
  }
  static TableRow Colors(int32_t id, const std::string& c) {
    TableRow row{id, std::string("group")};
    for (int i = 0; i < 13; ++i) row.emplace_back(c);
    return row;
  }

  void BuildWorld() {
    engine::GameObject& managers = engine::CreateGameObject("Managers");
    gameManager = &managers.AddComponent<GameManager>();
    mapControl = &managers.AddComponent<MapControl>();

    engine::GameObject& ball = engine::CreateGameObject("Ball");
    player = &ball.AddComponent<PlayerControl>();
    player->moveSpeed = 6;
    engine::GameObject& volume = ball.AddChild(engine::GameObject::CreateDetached("Collider"));
    auto& circle = volume.AddComponent<engine::CircleCollider>();
    circle.isTrigger = true;
    circle.radius = 0.05f;
    volume.AddComponent<ElementColliderTrigger>();
    engine::GameObject& trail = ball.AddChild(engine::GameObject::CreateDetached("Trail"));
    player->objTrail = &trail;

    engine::GameObject& cam = engine::CreateGameObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<FixedFollowCamera>();
    camera->target = &ball.transform();
    player->FollowCamera = camera;
    engine.Step(kDt);  // Start: the camera takes its start position and offset
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

  // Starts a run of the given kind and waits out the skin's entrance.
  void StartRun(LevelType type, int levelId = 1) {
    PlayerInfo::getInstance().SetSelectLevelId(levelId);
    gameManager->SetLevelType(type);
    gameManager->SetGameState(GameState::Gameing);
    StepSeconds(1.5f);
  }
  void Tap() {
    engine::Input::InjectTap();
    Step(2);
  }
  float BallY() const { return player->transform().position().y; }

  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  std::map<std::string, std::vector<uint8_t>> files;
  GameplayRecordingHost* host = nullptr;
  RecordingScreens* screens = nullptr;
  GameManager* gameManager = nullptr;
  MapControl* mapControl = nullptr;
  PlayerControl* player = nullptr;
  FixedFollowCamera* camera = nullptr;
};
