#include "GameplayTestSupport.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Random.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapItem.h"

namespace {

std::vector<float> Bases(const LevelDataBase& level) {
  std::vector<float> out;
  for (const auto& item : level.ListMap()) out.push_back(item->transform().position().y);
  return out;
}

// A ball moved at this x passes clear of the fixtures' elements: only its height counts.
constexpr float kClear = 5;

}  // namespace

using MapLoadingTest = GameplayTest;

TEST_F(MapLoadingTest, FourSegmentLevelEndsAt8Point8AndClampsProgress) {
  mapControl->StartLevel(1);
  NormalLevelData* level = mapControl->GetNormalLevelData();
  ASSERT_NE(level, nullptr);
  // The last base plus half a pitch, less 1: 8.4 + 1.4 - 1 = 8.8.
  EXPECT_FLOAT_EQ(level->EndPointY(), 8.8f);

  struct Case {
    float ballY, progress;
  };
  // Progress is the ball's height over the end point, 4.4 / 8.8 = 0.5, held between 0 and 1 when
  // the ball is below the start or past the end.
  for (Case c : {Case{4.4f, 0.5f}, Case{-1, 0}, Case{20, 1}, Case{0, 0}}) {
    player->transform().SetPosition({0, c.ballY});
    Step();
    EXPECT_FLOAT_EQ(level->LevelProgress(), c.progress) << "ball at " << c.ballY;
  }
}

TEST_F(MapLoadingTest, OneSegmentPerFrameWithinFiveUnitsAndNothingAfterTheLast) {
  mapControl->StartLevel(1);
  NormalLevelData* level = mapControl->GetNormalLevelData();
  EXPECT_EQ(Bases(*level), (std::vector<float>{0, 2.8f}));  // the first two at once

  Step();  // the top (2.8) is within 5 of the ball at 0
  EXPECT_EQ(level->ListMap().size(), 3u);
  Step(3);  // 5.6 is more than 5 above the ball
  EXPECT_EQ(level->ListMap().size(), 3u);

  // High enough to lift the distance limit, yet one frame still adds just one segment. The index
  // counts from 0, so 3 is the last of four and further frames have nothing to load.
  player->transform().SetPosition({0, 100});
  Step();
  EXPECT_EQ(level->ListMap().size(), 4u);
  Step(5);
  EXPECT_EQ(level->ListMap().size(), 4u);
  EXPECT_EQ(level->LoadMaxIndex(), 3);
  const std::vector<float> bases = Bases(*level);
  ASSERT_EQ(bases.size(), 4u);
  EXPECT_FLOAT_EQ(bases[3], 8.4f);
}

TEST_F(MapLoadingTest, EndlessPlanStartsOnTheStartSegmentThenOnePerGroupInTableOrder) {
  gameManager->SetLevelType(LevelType::EndLess);
  mapControl->StartLevel();
  const auto& plan = mapControl->GetEndlessLevelData()->ListPreMap();
  // The start segment plus one entry for each group an item lists: item 1 lists groups 1 and 2,
  // item 2 lists group 2, giving 1 + 2 + 1 = 4.
  ASSERT_EQ(plan.size(), 4u);
  EXPECT_EQ(plan[0].mapID, "1_map1001");
  EXPECT_EQ(plan[0].groupId, -1);
  EXPECT_EQ(plan[0].levelId, -1);
  // Group 1 names two segments and either may be drawn, so the test accepts both and does not lean
  // on the random seed.
  EXPECT_TRUE(plan[1].mapID == "1_map10" || plan[1].mapID == "1_map11");
  EXPECT_EQ(std::make_pair(plan[1].groupId, plan[1].levelId), std::make_pair(1, 1));
  EXPECT_EQ(plan[2].mapID, "1_map2");
  EXPECT_EQ(std::make_pair(plan[2].groupId, plan[2].levelId), std::make_pair(2, 1));
  EXPECT_EQ(plan[3].mapID, "1_map2");
  EXPECT_EQ(std::make_pair(plan[3].groupId, plan[3].levelId), std::make_pair(2, 2));
  EXPECT_NE(mapControl->GetEndlessLevelData()->ColorGroup(), nullptr);
}

TEST_F(MapLoadingTest, EndlessDropsTheLowestSegmentOnceFiveUnitsBelowTheBall) {
  gameManager->SetLevelType(LevelType::EndLess);
  mapControl->StartLevel();
  EndlessLevelData* level = mapControl->GetEndlessLevelData();
  Step();  // loads the third segment (5.6)
  player->transform().SetPosition({kClear, 4.99f});
  Step();
  EXPECT_FLOAT_EQ(Bases(*level).front(), 0);  // within 5 units below: kept

  player->transform().SetPosition({kClear, 5});
  Step();
  EXPECT_FLOAT_EQ(Bases(*level).front(), 2.8f);
  EXPECT_EQ(PoolManager::FreeCount("1_map1001"), 1u);
}

// A ball lost high above its last cannon revives there: the segment holding that
// cannon stays out of the pool however far the ball flew.
TEST_F(MapLoadingTest, EndlessKeepsTheSegmentOfTheReviveCannonWhileTheBallFliesOn) {
  gameManager->SetLevelType(LevelType::EndLess);
  Element_Cannon_Base* cannon = nullptr;
  for (uint64_t seed = 1; !cannon && seed < 20; ++seed) {  // a plan whose second segment has the cannon
    engine::Random::Seed(seed);
    mapControl->StartLevel();
    const auto& loaded = mapControl->GetEndlessLevelData()->ListMap();
    if (loaded.size() > 1 && loaded[1]) cannon = loaded[1]->gameObject().GetComponentInChildren<Element_Cannon_Base>();
  }
  ASSERT_NE(cannon, nullptr);
  player->EnterCannot(cannon);
  player->ExitCannot();
  for (float y = 0; y <= 19; y += 0.5f) {
    player->transform().SetPosition({kClear, y});
    Step();
  }
  EXPECT_TRUE(cannon->gameObject().activeInHierarchy());
  const std::vector<float> bases = Bases(*mapControl->GetEndlessLevelData());
  EXPECT_FLOAT_EQ(bases.front(), 0);  // what lies within 5 below the cannon stays too
  EXPECT_GT(bases.back(), 19);        // and the climb loaded on above the ball
}

TEST_F(MapLoadingTest, EndlessPastThePlanKeepsPlacingEachSegmentOnePitchHigher) {
  gameManager->SetLevelType(LevelType::EndLess);
  mapControl->StartLevel();
  EndlessLevelData* level = mapControl->GetEndlessLevelData();
  for (float y = 0; y <= 30; y += 1) {
    player->transform().SetPosition({kClear, y});
    Step(2);
  }
  const std::vector<float> bases = Bases(*level);
  ASSERT_GE(bases.size(), 2u);
  for (size_t i = 1; i < bases.size(); ++i) EXPECT_NEAR(bases[i] - bases[i - 1], 2.8f, 1e-3) << i;
  EXPECT_GT(level->MapMaxPosY(), 30);
  EXPECT_GE(bases.front(), 30 - 5 - 2.8f);  // the ones far below went back to the pool
}

// Past its plan the climb goes round the last stage (group 2 of item 2 here), each pass
// drawn afresh and faster, up to the fastest pace; nothing starts over from the start.
TEST_F(MapLoadingTest, PastThePlanTheClimbGoesRoundTheLastStageEverFaster) {
  gameManager->SetLevelType(LevelType::EndLess);
  mapControl->StartLevel();
  EndlessLevelData* level = mapControl->GetEndlessLevelData();
  std::vector<std::pair<int, float>> loaded;  // each segment's overtime and pace as it loads
  int last = -1;
  for (float y = 0; y <= 40; y += 0.5f) {
    player->transform().SetPosition({kClear, y});
    Step();
    if (level->LoadMapIndx() != last && !level->ListMap().empty() && level->ListMap().back()) {
      last = level->LoadMapIndx();
      loaded.emplace_back(level->ListMap().back()->Overtime(), level->ListMap().back()->Pace());
    }
  }
  const std::vector<std::pair<int, float>> expected = {{1, 1.2f}, {2, 4.0f / 3}, {3, 4.0f / 3}, {4, 4.0f / 3}};
  const auto first = std::find_if(loaded.begin(), loaded.end(), [](const auto& p) { return p.first > 0; });
  ASSERT_GE(loaded.end() - first, 4);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(first[static_cast<long>(i)].first, expected[i].first) << i;
    EXPECT_FLOAT_EQ(first[static_cast<long>(i)].second, expected[i].second) << i;
  }
  const auto& plan = level->ListPreMap();
  ASSERT_GT(plan.size(), 8u);
  EXPECT_EQ(plan[3].overtime, 0);  // the plan: the start, then one per listed group
  for (size_t i = 4; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].mapID, "1_map2");
    EXPECT_EQ(std::make_pair(plan[i].groupId, plan[i].levelId), std::make_pair(2, 2));
    EXPECT_EQ(plan[i].overtime, static_cast<int>(i) - 3);
  }
}

TEST_F(MapLoadingTest, GoldCountStartsAtZeroInEveryRun) {
  mapControl->StartLevel(2);
  mapControl->GetNormalLevelData()->OnTriggerGold(3);
  // Dying and restarting stay within one run and keep the gold; only a new StartLevel resets it.
  mapControl->GetNormalLevelData()->OnPlayerDie();
  mapControl->GetNormalLevelData()->OnPlayerRestart();
  EXPECT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 3);
  mapControl->StartLevel(2);
  EXPECT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 0);
}

TEST_F(MapLoadingTest, SegmentsAreTintedWithTheRunsColourGroup) {
  mapControl->StartLevel(2);
  MapItem* segment = mapControl->GetNormalLevelData()->ListMap()[0].Get();
  auto* body = segment->transform().Find("Cannon/Cannon")->gameObject().GetComponent<engine::SpriteRenderer>();
  // Pure red is FF0000FF, the colour of group 1 in the fixture tables; group 2 would give green.
  EXPECT_EQ(body->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(MapLoadingTest, MissingSegmentTemplateIsReportedAndLeavesAGap) {
  engine::log::Capture log;
  // The missing segment is second in the list, so it is tried inside StartLevel and the log
  // capture has to exist before this call.
  mapControl->StartLevel(5);
  NormalLevelData* level = mapControl->GetNormalLevelData();
  EXPECT_TRUE(log.ContainsSubstring("Rush_map/1_map99"));
  Step(3);
  // Positions follow the place in the level's list, not the number loaded: the gap is at 2.8 and
  // the third segment stays at 5.6. After a gap, an index into ListMap no longer matches the
  // segment's place in the level.
  EXPECT_EQ(Bases(*level), (std::vector<float>{0, 5.6f}));  // the next one still sits at its own height
  EXPECT_EQ(level->LoadMaxIndex(), 2);
}

TEST_F(MapLoadingTest, UnknownLevelStartsNoRun) {
  engine::log::Capture log;
  mapControl->StartLevel(42);
  EXPECT_EQ(mapControl->GetNormalLevelData(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("No level 42"));
}

TEST_F(MapLoadingTest, AOneSegmentLevelLoadsItAloneAndEndsInsideIt) {
  mapControl->StartLevel(6);
  NormalLevelData* level = mapControl->GetNormalLevelData();
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(level->EndPointY(), 0.4f);  // half a pitch up, less 1
  player->transform().SetPosition({0, 100});
  Step(5);
  EXPECT_EQ(Bases(*level), (std::vector<float>{0}));
  EXPECT_EQ(level->LoadMaxIndex(), 0);
  EXPECT_FLOAT_EQ(level->LevelProgress(), 1);
}

namespace {

// Endless tables whose first item lists a group with no segment names between two others.
class EmptyEndlessGroupTest : public GameplayTest {
  void PutTables() override {
    // The base tables go in first because the other modules still need them; the two endless
    // tables are then put again with this test's rows.
    GameplayTest::PutTables();
    tables.PutRows("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map10"), int32_t{3}},
                                          TableRow{int32_t{2}, std::string(""), int32_t{1}},
                                          TableRow{int32_t{3}, std::string("1_map2"), int32_t{1}}});
    tables.PutRows("EndLessLevel_Item", {TableRow{int32_t{1}, std::string("1,2,3"), int32_t{2}}});
  }
};

}  // namespace

TEST_F(EmptyEndlessGroupTest, AGroupWithNoSegmentsAddsNothingToThePlan) {
  gameManager->SetLevelType(LevelType::EndLess);
  mapControl->StartLevel();
  std::vector<std::string> plan;
  for (const auto& entry : mapControl->GetEndlessLevelData()->ListPreMap()) plan.push_back(entry.mapID);
  // Groups 1 and 3 name one segment each, so nothing is left to chance and the whole plan can be
  // compared; the empty group 2 leaves no blank entry between them.
  EXPECT_EQ(plan, (std::vector<std::string>{"1_map1001", "1_map10", "1_map2"}));
}

namespace {

// A climb of fifteen cannons, each aimed up at the next, then empty segments, under a
// camera that sees the course as the game's does.
class LongClimbTest : public GameplayTest {
 protected:
  void PutTables() override {
    GameplayTest::PutTables();
    std::string column = "10";
    for (int i = 1; i < 15; ++i) column += "|10";
    for (int i = 0; i < 10; ++i) column += "|1";
    tables.PutRows("Level_Item", {LevelRow(7, column)});
  }
  void SetUp() override {
    GameplayTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    auto& view = camera->gameObject().AddComponent<engine::Camera>();
    view.SetOrthographicSize(4.9f);
    view.SetMinWidth(6.3f);
    view.SetExtraHeightAbove(1);
    StartRun(LevelType::Normal, 7);
    level = mapControl->GetNormalLevelData();
  }
  // Taps and flies to the next cannon; `cannons` times.
  void Climb(int cannons) {
    for (int i = 0; i < cannons; ++i) {
      Tap();
      StepSeconds(0.6f);
    }
  }
  float ViewBottom() const {
    return engine::Camera::main()->ViewFor(720, 1280).visibleWorld().y;
  }
  NormalLevelData* level = nullptr;
};

}  // namespace

TEST_F(LongClimbTest, SegmentsTheCameraHasLeftGoBackToThePool) {
  Climb(14);
  ASSERT_NE(player->CurrCannon(), nullptr);
  ASSERT_FALSE(PlayerInfo::getInstance().IsDie());
  EXPECT_GT(BallY(), 35);
  EXPECT_GT(level->LoadMinIndex(), 6);
  EXPECT_LE(level->ListMap().size(), 8u);  // however long the climb
  EXPECT_GE(PoolManager::FreeCount("1_map10"), 1u);  // the rest went out again higher up
  // What is loaded still reaches below the view and a pitch further.
  EXPECT_LT(Bases(*level).front() + 2 * 2.8f, ViewBottom() + 2.8f + 1e-3f);
  EXPECT_LE(Bases(*level).front(), ViewBottom());
}

// A tap in flight forgets the cannon, so the ball revives at its start: the segments
// there come back from the pool before the camera returns to them.
TEST_F(LongClimbTest, AReviveAtTheStartBringsItsSegmentsBack) {
  Climb(15);  // from the start into the last cannon
  ASSERT_GT(level->LoadMinIndex(), 4);
  Tap();
  Step(3);
  Tap();
  ASSERT_EQ(player->LastCannon(), nullptr);
  StepSeconds(5);  // lost in the empty segments above
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->transform().position(), player->StartPos);
  EXPECT_EQ(level->LoadMinIndex(), 0);
  const std::vector<float> bases = Bases(*level);
  for (size_t i = 1; i < bases.size(); ++i) EXPECT_NEAR(bases[i] - bases[i - 1], 2.8f, 1e-3) << i;
  StepSeconds(2);  // the camera back at the start, and nothing released under it
  EXPECT_EQ(level->LoadMinIndex(), 0);
  Climb(3);
  EXPECT_NE(player->CurrCannon(), nullptr);
}

// A ball lost far above its last cannon revives into it: the camera flew up with the
// ball, but the segments around that cannon were kept for the revive.
TEST_F(LongClimbTest, AReviveIntoTheLastCannonFindsItsSegmentsKept) {
  Climb(15);
  Element_Cannon_Base* last = player->CurrCannon();
  ASSERT_NE(last, nullptr);
  const int lowest = level->LoadMinIndex();
  Tap();
  StepSeconds(5);  // lost in the empty segments above
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(level->LoadMinIndex(), lowest);
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->CurrCannon(), last);
  EXPECT_TRUE(player->gameObject().activeInHierarchy());
  EXPECT_EQ(level->LoadMinIndex(), lowest);
}

// The last stage's group holds two segments, so each pass past the plan has a choice.
class EndlessChoiceTest : public GameplayTest {
 protected:
  void PutTables() override {
    GameplayTest::PutTables();
    tables.PutRows("EndLessLevel_Group", {TableRow{int32_t{1}, std::string("1_map10,1_map11"), int32_t{3}},
                                          TableRow{int32_t{2}, std::string("1_map2,1_map3"), int32_t{1}}});
  }
  // The segments a run seeded with `seed` draws up to height 40, drawing `others`
  // numbers from the game's random source every frame besides (a camera's shakes).
  std::vector<std::string> Climb(uint64_t seed, int others) {
    engine::Random::Seed(seed);
    gameManager->SetLevelType(LevelType::EndLess);
    mapControl->StartLevel();
    for (float y = 0; y <= 40; y += 0.5f) {
      for (int i = 0; i < others; ++i) engine::Random::Value();
      player->transform().SetPosition({kClear, y});
      Step();
    }
    std::vector<std::string> drawn;
    for (const auto& entry : mapControl->GetEndlessLevelData()->ListPreMap()) drawn.push_back(entry.mapID);
    return drawn;
  }
};

// A course drawn from a seed (a daily climb) is the same however the run goes.
TEST_F(EndlessChoiceTest, PassesPastThePlanDependOnlyOnTheRunsSeed) {
  const std::vector<std::string> calm = Climb(11, 0);
  ASSERT_GT(calm.size(), 10u);
  EXPECT_EQ(Climb(11, 3), calm);
  EXPECT_NE(Climb(12, 0), calm);
}
