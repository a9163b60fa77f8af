/*
 * Checks how table rows become levels with an ordered list of map segments, how lock states, stars
 * and best percentages change and are saved, and how endless stages find their groups. A module
 * reads its tables and the saved settings while it is constructed, so each test puts its rows and
 * any old save first. Progress is saved per level under "LevelState_", "LevelStars_" and
 * "LevelBest_" plus the id, which is why a second module built in the same test sees what the
 * first one stored.
 */
#include "game/data/LevelDataModule.h"

#include "engine/storage/SettingsStore.h"
#include "game/data/DataTestSupport.h"
#include "game/data/EndlessLevelDataModule.h"

namespace {

// Keeps the selected and the furthest level in plain members, so a test can set up a replay
// (select below curr) and see whether LevelComplete() moved curr. Nothing in the interface changes
// select.
class FakeProgress final : public LevelProgress {
 public:
  int SelectLevelId() const override { return select; }
  int CurrLevelId() const override { return curr; }
  void SetCurrLevelId(int id) override { curr = id; }
  int select = 1;
  int curr = 1;
};

using LevelDataModuleTest = DataTest;

// Numbers in mapId are split at "|" and get the prefix "1_map"; the names in startAndEnd are
// already whole, split at "," with ";" between start and end. So "3|7" with
// "1_map100,1_map101;1_map199" puts 1_map3 and 1_map7 between the two start segments and the end
// one. Empty pieces are dropped, and whatever follows a second ";" is ignored.
TEST_F(LevelDataModuleTest, ReadMapPutsStartSegmentsFirstAndEndSegmentsLast) {
  struct Case {
    std::string mapId, startAndEnd;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"3|7", "1_map100,1_map101;1_map199", {"1_map100", "1_map101", "1_map3", "1_map7", "1_map199"}},
      {"5", ";", {"1_map5"}},
      {"4||9|", ";", {"1_map4", "1_map9"}},
      {"2", ",1_map0,;,1_map100,;ignored", {"1_map0", "1_map2", "1_map100"}},
      {"2", "1_map0", {"1_map0", "1_map2"}},  // no ";": no end part
      {"", ";1_map100", {"1_map100"}},
  };
  std::vector<TableRow> rows;
  // Level ids start at 1, so case i becomes level i + 1, and the check below looks it up the same
  // way.
  for (size_t i = 0; i < cases.size(); ++i)
    rows.push_back(LevelRow(static_cast<int32_t>(i + 1), cases[i].mapId, cases[i].startAndEnd));
  tables.PutRows("Level_Item", rows);
  LevelDataModule levels(Tables());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(levels.GetDataById(static_cast<int>(i + 1))->listMapId, cases[i].expected) << cases[i].mapId;
}

// A level's new idea and hint card come from the table of our own beside Level_Item;
// a row for a level the level table lacks is logged and left out.
TEST_F(LevelDataModuleTest, LevelsTakeTheirIdeaAndHintFromTheIdeaTable) {
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2), LevelRow(3)});
  tables.PutRows("LevelIdea_Item", {TableRow{int32_t{3}, std::string("gates"), int32_t{2012}},
                                    TableRow{int32_t{9}, std::string("ice"), int32_t{2004}}});
  // The capture has to start before the module is built, since the row for level 9 is reported
  // during construction.
  engine::log::Capture log;
  LevelDataModule levels(Tables());
  // A level without a row in the idea table gives a null idea and hint id 0, so callers must test
  // for both.
  EXPECT_EQ(levels.GetDataById(1)->Idea(), nullptr);
  EXPECT_EQ(levels.GetDataById(1)->HintId(), 0);
  ASSERT_NE(levels.GetDataById(3)->Idea(), nullptr);
  EXPECT_EQ(levels.GetDataById(3)->Idea()->Idea(), "gates");
  EXPECT_EQ(levels.GetDataById(3)->HintId(), 2012);
  EXPECT_TRUE(log.ContainsSubstring("LevelIdea_Item: level 9 is not in the level table"));
}

// The state names are easily misread: Lock is a closed level, Locking the one open to be played
// next, and Unlock one that has been completed. Building the module on an empty store opens level
// 1 and saves that at once as 1, while closed levels get no key.
TEST_F(LevelDataModuleTest, FirstStartOpensOnlyLevelOne) {
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2), LevelRow(3)});
  LevelDataModule levels(Tables());
  EXPECT_EQ(levels.GetDataById(1)->GetLevelState(), LevelState::Locking);
  EXPECT_EQ(engine::Settings().GetInt("LevelState_1"), 1);
  EXPECT_EQ(levels.GetDataById(2)->GetLevelState(), LevelState::Lock);
  EXPECT_FALSE(engine::Settings().HasKey("LevelState_2"));
  EXPECT_EQ(levels.GetDataById(4), nullptr);
}

TEST_F(LevelDataModuleTest, CompletingTheFurthestLevelUnlocksTheNext) {
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2), LevelRow(3)});
  LevelDataModule levels(Tables());
  FakeProgress progress;
  // select and curr are both 1, so this completes the furthest level: level 1 goes to Unlock,
  // level 2 to Locking, and curr moves on to 2.
  levels.LevelComplete(progress);
  EXPECT_EQ(levels.GetDataById(1)->GetLevelState(), LevelState::Unlock);
  EXPECT_EQ(levels.GetDataById(2)->GetLevelState(), LevelState::Locking);
  EXPECT_EQ(progress.curr, 2);
  EXPECT_EQ(levels.listNewUnlock, (std::map<int, int>{{2, 0}}));

  // The states are saved: a rebuilt module reads them back.
  LevelDataModule reloaded(Tables());
  EXPECT_EQ(reloaded.GetDataById(1)->GetLevelState(), LevelState::Unlock);
  EXPECT_EQ(reloaded.GetDataById(2)->GetLevelState(), LevelState::Locking);
  // The list of newly opened levels lives only in the module and is not restored with the states.
  EXPECT_TRUE(reloaded.listNewUnlock.empty());
}

TEST_F(LevelDataModuleTest, CompletingTheLastLevelOrReplayingChangesOnlyThatLevel) {
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2)});
  LevelDataModule levels(Tables());
  FakeProgress progress;
  // Level 2 is the last row, so there is no next level to open and curr has to stay where it is.
  progress.select = progress.curr = 2;
  levels.LevelComplete(progress);
  EXPECT_EQ(levels.GetDataById(2)->GetLevelState(), LevelState::Unlock);
  EXPECT_EQ(progress.curr, 2);
  EXPECT_TRUE(levels.listNewUnlock.empty());

  // With select 1 below curr 2 only level 1 changes state; moving curr here would alter the
  // player's furthest level.
  progress.select = 1;  // replay an earlier level
  levels.LevelComplete(progress);
  EXPECT_EQ(levels.GetDataById(1)->GetLevelState(), LevelState::Unlock);
  EXPECT_EQ(progress.curr, 2);
  EXPECT_TRUE(levels.listNewUnlock.empty());
}

// A level keeps its best run's stars and the furthest a run got; a worse run changes
// nothing saved, and a save from before stars were kept, or edited out of range, reads
// sensibly.
TEST_F(LevelDataModuleTest, ALevelKeepsItsBestStarsAndPercentAcrossRuns) {
  // Each level has its part: 1 gets the runs, 2 is never played, 3 has an old save without stars,
  // and 4 has values out of range.
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2), LevelRow(3), LevelRow(4)});
  engine::Settings().SetInt("LevelState_3", 2);  // cleared before stars were kept
  engine::Settings().SetInt("LevelStars_4", 9);
  engine::Settings().SetInt("LevelBest_4", -5);
  {
    LevelDataModule levels(Tables());
    LevelItemData& first = *levels.GetDataById(1);
    // The arguments are stars and percent, and each keeps its own maximum: 37 then 20 leaves 37,
    // and 2 stars then 1 leaves 2.
    first.RecordRun(0, 37);
    first.RecordRun(0, 20);
    EXPECT_EQ(first.BestPercent(), 37);
    EXPECT_EQ(first.Stars(), 0);
    first.RecordRun(2, 100);
    first.RecordRun(1, 100);
    EXPECT_EQ(first.Stars(), 2);
    // State 2 with no stars key reads as one star and 100 percent. The values are worked out on
    // reading, so no "LevelStars_3" is written.
    EXPECT_EQ(levels.GetDataById(3)->Stars(), 1);
    EXPECT_EQ(levels.GetDataById(3)->BestPercent(), 100);
    EXPECT_FALSE(engine::Settings().HasKey("LevelStars_3"));
    // Saved values are clamped on reading: 9 stars become 3, and a best of -5 becomes 0.
    EXPECT_EQ(levels.GetDataById(4)->Stars(), 3);
    EXPECT_EQ(levels.GetDataById(4)->BestPercent(), 0);
    // The total uses the corrected values, and the unplayed level 2 adds nothing.
    EXPECT_EQ(levels.StarTotal(), 2 + 1 + 3);
  }
  EXPECT_EQ(engine::Settings().GetInt("LevelStars_1"), 2);
  EXPECT_EQ(engine::Settings().GetInt("LevelBest_1"), 100);
  EXPECT_FALSE(engine::Settings().HasKey("LevelStars_2"));
  LevelDataModule reloaded(Tables());
  EXPECT_EQ(reloaded.GetDataById(1)->Stars(), 2);
  EXPECT_EQ(reloaded.GetDataById(1)->BestPercent(), 100);
}

TEST_F(LevelDataModuleTest, CompletingALevelMissingFromTheTableIsRefused) {
  tables.PutRows("Level_Item", {LevelRow(1)});
  LevelDataModule levels(Tables());
  FakeProgress progress;
  progress.select = progress.curr = 9;
  // Starts after construction, so the single warning counted below comes from LevelComplete()
  // alone.
  engine::log::Capture log;
  levels.LevelComplete(progress);
  EXPECT_EQ(progress.curr, 9);
  EXPECT_FALSE(engine::Settings().HasKey("LevelState_9"));
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
}

// The group rows come as 2, 1, 3, so stages must find groups by id and not by position. In
// "2,2,,1" the empty piece is dropped without a warning, while in "3,x,9" both "x" and the unknown
// 9 are logged and left out.
TEST_F(LevelDataModuleTest, EndlessStagesResolveGroupsWhateverTheRowOrder) {
  tables.PutRows("EndLessLevel_Item", {{int32_t{1}, std::string("2,2,,1"), int32_t{1}},
                                       {int32_t{2}, std::string("3,x,9"), int32_t{2}}});
  tables.PutRows("EndLessLevel_Group", {{int32_t{2}, std::string("1_map2001,,1_map2002,"), int32_t{5}},
                                        {int32_t{1}, std::string("1_map2000"), int32_t{1}},
                                        {int32_t{3}, std::string("1_map2003"), int32_t{9}}});
  engine::log::Capture log;
  EndlessLevelDataModule endless(Tables());
  const auto& stages = endless.listItemData;
  ASSERT_EQ(stages.size(), 2u);
  const auto* group2 = endless.GetGroupData(2);
  EXPECT_EQ(group2->listMap, (std::vector<std::string>{"1_map2001", "1_map2002"}));
  // Group 2 is kept twice, as listed. The stages hold plain pointers to the module's own group
  // objects, so these are compared by address and must not outlive the module.
  EXPECT_EQ(stages[0]->listGroup, (std::vector<const EndlessLevelGroupData*>{group2, group2, endless.GetGroupData(1)}));
  EXPECT_EQ(stages[1]->listGroup, (std::vector<const EndlessLevelGroupData*>{endless.GetGroupData(3)}));
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 2u);  // "x" and 9 are no groups
  EXPECT_EQ(endless.GetItemData(2), stages[1].get());
  EXPECT_EQ(endless.GetItemData(3), nullptr);
}

}  // namespace
