#pragma once
// A small world for gameplay tests: fixture segments and effects (tests/fixtures/gameplay
// unless a test names its own folder), tables served from memory, a recording host, a
// ball with its trigger volume, a follow camera, and the scene's managers. Frames are
// driven with Step(); nothing reads the wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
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
#include "game/services/PoolManager.h"
#include "game/services/ResourcesManager.h"
#include "game/services/SoundManager.h"
#include "game/tables/TableTestSupport.h"
#include "support/EventRecorder.h"
#include "support/RecordingAudio.h"
#include "support/RecordingHost.h"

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
  void OpenPause() override { calls.push_back("OpenPause"); }
  void ClosePause() override { calls.push_back("ClosePause"); }

  std::vector<std::string> calls;
};

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  explicit GameplayTest(std::string fixtures = CC_TEST_FIXTURES "/gameplay") : fixtures_(std::move(fixtures)) {}

  void SetUp() override {
    engine::Random::Seed(7);
    host = &RecordingHost::Install();
    auto recordingScreens = std::make_unique<RecordingScreens>();
    screens = recordingScreens.get();
    GameScreens::Install(std::move(recordingScreens));

    engine::Assets::SetRoot(fixtures_);
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

    engine.SetStage(engine::StageSlot::Input, &input);
    engine.SetStage(engine::StageSlot::Physics, &physics);

    PutTables();
    tables.ReadQuietly([] { DataModuleManger::getInstance().RegisterDataModule(); });  // no texts' tables here
    PlayerInfo::getInstance().Init();
    BuildWorld();
  }

  void TearDown() override {
    engine.SetStage(engine::StageSlot::Input, nullptr);
    engine.SetStage(engine::StageSlot::Physics, nullptr);
  }

  // Levels: 1 has four plain segments; 2 a cannon then a wall (with a coin below it);
  // 3 a self-firing cannon; 4 the finish line with a wall above it; 5 names a segment
  // that has no template; 6 is one segment, the frame and a cannon aimed at its right.
  virtual void PutTables() {
    tables.PutRows("Level_Item", {LevelRow(1, "1|2|3|4"), LevelRow(2, "10|11"), LevelRow(3, "20|21"),
                                  LevelRow(4, "30|31"), LevelRow(5, "1|99|2"), LevelRow(6, "40")});
    tables.PutRows("ColorGroup_Item", {ColorGroupRow(1, "FF0000FF"), ColorGroupRow(2, "00FF00FF")});
    tables.PutRows("Actor_Item", {BallSkin()});
    tables.PutRows("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map10,1_map11"), int32_t{3}},
                                          TableRow{int32_t{2}, std::string("1_map2"), int32_t{1}}});
    tables.PutRows("EndLessLevel_Item", {TableRow{int32_t{1}, std::string("1,2"), int32_t{2}},
                                         TableRow{int32_t{2}, std::string("2"), int32_t{1}}});
  }

  // The one Actor_Item row: a skin costing nothing, its template Actor1.
  static TableRow BallSkin() {
    return {int32_t{1}, std::string("Ball"), std::string("-"), std::string(""), int32_t{0},
            std::string("0"), std::string("Actor1"), std::string("icon")};
  }

  void BuildWorld() {
    engine::GameObject& managers = engine::CreateGameObject("Managers");
    gameManager = &managers.AddComponent<GameManager>();
    mapControl = &managers.AddComponent<MapControl>();

    engine::GameObject& ball = engine::CreateGameObject("Ball");
    player = &ball.AddComponent<PlayerControl>();
    player->moveSpeed = ballSpeed;
    engine::GameObject& volume = ball.AddChild(engine::GameObject::CreateDetached("Collider"));
    auto& circle = volume.AddComponent<engine::CircleCollider>();
    circle.isTrigger = true;
    circle.radius = ballRadius;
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
  // In level 2: up into the cannon, then out of it through the coin into the wall.
  void FlyIntoLevel2sWall() {
    Tap();
    StepSeconds(0.4f);
    Tap();
    StepSeconds(1);
  }

  // The ball's flight speed (units/s) and trigger radius; a derived fixture may set
  // others in its constructor.
  float ballSpeed = 6;
  float ballRadius = 0.05f;

  std::string fixtures_;
  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  FakeTables tables;
  RecordingHost* host = nullptr;
  RecordingScreens* screens = nullptr;
  GameManager* gameManager = nullptr;
  MapControl* mapControl = nullptr;
  PlayerControl* player = nullptr;
  FixedFollowCamera* camera = nullptr;
};

// The gameplay world with sounds that play, on the recording null device.
class GameplaySoundTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    audio = std::make_unique<RecordingAudio>();
  }
  int Plays(std::string_view sound) const { return audio->Plays(sound); }

  std::unique_ptr<RecordingAudio> audio;
};
