/*
 * Plays short courses through CourseRunner in a stepped engine with input and physics, and checks
 * the taps, the failure texts and the pairs of endless segments. SetUp clears the shared
 * singletons, serves small tables from memory, loads them and then builds the managers, ball and
 * camera. Two tests play several courses on one runner, so they also show that a finished or
 * failed run does not spoil the next. TearDown takes out what points into the fixture before its
 * members are destroyed.
 */
#include "game/bot/CourseRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnim.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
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

namespace {

// Drops events and vibration requests, so a course can be played with no platform behind it.
class SilentHost final : public engine::HostBridge {
 public:
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&) override {}
  void Vibrate(int64_t) override {}
};

// Fixture segments (tests/fixtures/bot): 1_map1 a cannon pointing up, 1_map2 the
// finish line, 1_map3 a cannon under a wall that spans the course.
class CourseRunnerTest : public ::testing::Test {
 protected:
  // Starts with Reset because the singletons outlive a fixture and may still hold another test's
  // state.
  void SetUp() override {
    Reset();
    engine::InstallHost(std::make_unique<SilentHost>());
    engine::RegisterRenderComponents(engine::Components());
    engine::RegisterPhysicsComponents(engine::Components());
    engine::RegisterAnimComponents(engine::Components());
    RegisterServicesComponents(engine::Components());
    RegisterGameplayComponents(engine::Components());
    engine::Assets::SetRoot(CC_TEST_FIXTURES "/bot");
    // Gives no clip for any name, so the fixtures need no sound files.
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
    engine.SetStage(engine::StageSlot::Input, &input);
    engine.SetStage(engine::StageSlot::Physics, &physics);

    // Level 1 plays 1_map1 and then the finish 1_map2, so it can be passed. Level 2 begins with
    // 1_map3, whose wall leaves the cannon no way on.
    Put("Level_Item", {Level(1, "1|2"), Level(2, "3|2")});
    TableRow colors{int32_t{1}, std::string("group")};
    for (int i = 0; i < 13; ++i) colors.emplace_back(std::string("FFFFFFFF"));
    Put("ColorGroup_Item", {colors});
    Put("Actor_Item", {TableRow{int32_t{1}, std::string("Ball"), std::string("-"), std::string(""), int32_t{0},
                                std::string("0"), std::string("Actor1"), std::string("icon")}});
    // Group 1 offers two alternatives and group 2 only the finish; the item below plays group 1
    // and then group 2.
    Put("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map1,1_map3"), int32_t{1}},
                               TableRow{int32_t{2}, std::string("1_map2"), int32_t{1}}});
    Put("EndLessLevel_Item", {TableRow{int32_t{1}, std::string("1,2"), int32_t{1}}});
    {
      engine::log::Capture quiet;  // the texts' tables are not needed here
      // Has to follow the Put calls, which supply the bytes of the tables loaded here.
      DataModuleManger::getInstance().RegisterDataModule();
    }
    PlayerInfo::getInstance().Init();

    engine::GameObject& managers = engine::CreateGameObject("Managers");
    managers.AddComponent<GameManager>();
    managers.AddComponent<MapControl>();
    engine::GameObject& ball = engine::CreateGameObject("Ball");
    PlayerControl& player = ball.AddComponent<PlayerControl>();
    player.moveSpeed = 5;
    engine::GameObject& volume = ball.AddChild(engine::GameObject::CreateDetached("Collider"));
    volume.AddComponent<engine::CircleCollider>().radius = 0.15f;
    // Sits on the same child object as the circle collider, apart from PlayerControl on the ball
    // itself.
    volume.AddComponent<ElementColliderTrigger>();
    engine::GameObject& cam = engine::CreateGameObject("Camera");
    FixedFollowCamera& camera = cam.AddComponent<FixedFollowCamera>();
    camera.target = &ball.transform();
    player.FollowCamera = &camera;
    engine.Step(1.0f / 60);
  }

  void TearDown() override {
    // The engine was given the addresses of input and physics, so both stages are emptied while
    // those members still exist.
    engine.SetStage(engine::StageSlot::Input, nullptr);
    engine.SetStage(engine::StageSlot::Physics, nullptr);
    Reset();
    engine::Assets::SetRoot(CC_ASSETS_DIR);
    // The source set by Put captures this fixture and reads its files map, so it must not stay
    // installed after the test.
    SetTableBytesSource({});
    engine::InstallHost(nullptr);
  }

  // Runs at both ends of a test, so that neither loaded tables nor player state pass from one test
  // to another. A new singleton that keeps state between runs belongs in this list.
  static void Reset() {
    engine::InstallSettings(nullptr);
    EventManager::ResetForTests();
    DataModuleManger::ResetForTests();
    PlayerInfo::ResetForTests();
    PoolManager::ResetForTests();
    ResourcesManager::ResetForTests();
    GameScreens::Install(nullptr);
  }

  // Encodes the rows with the table's own field list and stores them under a path such as
  // Pack/ExcelData/Level_Item. The name must be one FindTable knows, since its result is used
  // unchecked. A path that was never put gives nullopt, not an empty table. Setting the source
  // again on each call is harmless: it looks in the map when asked, so later tables are found too.
  void Put(const std::string& table, const std::vector<TableRow>& rows) {
    files["Pack/ExcelData/" + table] = EncodeTable(FindTable(table)->fields, rows);
    SetTableBytesSource([this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  // Level(2, "3|2") gives 2, 2, 1, "Level 2", "3|2", ";", 1; the third cell is the id before this
  // one, 0 for level 1.
  static TableRow Level(int32_t id, const std::string& mapId) {
    return {id, id, id - 1, "Level " + std::to_string(id), mapId, std::string(";"), int32_t{1}};
  }

  // Declared before the stages, so it is destroyed after them.
  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  std::map<std::string, std::vector<uint8_t>> files;
};

TEST_F(CourseRunnerTest, PlaysALevelToItsFinishAndThenTheNextRunFromScratch) {
  CourseRunner runner(engine);
  for (int run = 0; run < 2; ++run) {
    const CourseResult r = runner.PlayLevel(1);
    EXPECT_TRUE(r.passed) << r.problem;
    EXPECT_EQ(r.taps, 2);  // from the start into the cannon, from the cannon over the finish
    // An assertion, not an expectation, because the lines below index both entries.
    ASSERT_EQ(r.tapLog.size(), 2u);
    EXPECT_NE(r.tapLog[0].find("start > 1_map1 Cannon1"), std::string::npos) << r.tapLog[0];
    EXPECT_NE(r.tapLog[1].find("1_map1 Cannon1 > 1_map2 Finish"), std::string::npos) << r.tapLog[1];
    EXPECT_GT(r.seconds, 1.35f);  // the skin's entrance comes first
    // The second pass thus begins from an ended game and must still give the same two taps.
    EXPECT_EQ(GameManager::Instance().GameState(), GameState::End);
  }
}

TEST_F(CourseRunnerTest, NamesTheCannonThatHasNoSafeShotAndMissingSegments) {
  CourseRunner runner(engine);
  engine::log::Capture quiet;
  const CourseResult blocked = runner.PlayLevel(2);
  EXPECT_FALSE(blocked.passed);
  EXPECT_NE(blocked.problem.find("no safe shot from 1_map3 Cannon1"), std::string::npos) << blocked.problem;

  // PlayCourse takes segment names directly, with no level row. 1_map404 stands in the middle, so
  // a good first segment does not hide the gap.
  const CourseResult missing = runner.PlayCourse({"1_map1", "1_map404", "1_map2"}, 1);
  EXPECT_FALSE(missing.passed);
  EXPECT_EQ(missing.problem, "no segment template Rush_map/1_map404");

  // After both failures a good course still plays through.
  EXPECT_TRUE(runner.PlayCourse({"1_map1", "1_map1", "1_map2"}, 1).passed);
  EXPECT_TRUE(runner.PlayLevel(99).problem == "no level 99");
}

TEST_F(CourseRunnerTest, EndlessPairsFollowThePlanAndWrapToTheStart) {
  using Pair = std::pair<std::string, std::string>;
  // Each alternative of a group is paired with each of the next: 1_map1001 leads to both of group
  // 1, both lead to the finish, and the finish leads back to 1_map1001, 2 + 2 + 1 = 5 pairs.
  // Alternatives of one group are not paired with each other. The order of the list counts in the
  // comparison.
  const std::vector<Pair> expected{{"1_map1001", "1_map1"}, {"1_map1001", "1_map3"}, {"1_map1", "1_map2"},
                                   {"1_map3", "1_map2"},    {"1_map2", "1_map1001"}};
  EXPECT_EQ(CourseRunner::EndlessPairs(), expected);
}

}  // namespace
