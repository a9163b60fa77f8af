/*
 * Checks how the skin module turns table rows into skins and keeps their owned and worn flags in
 * the settings store. Each test puts its rows into the fake tables first and then builds the
 * module from them. A new unlock logs a point, while equipping sends an event. A second module
 * built on the same store shows what was saved. The last test covers lookup by id in the colour
 * group module.
 */
#include "game/data/ActorDataModule.h"

#include "game/data/ColorGroupDataModule.h"

#include <set>

#include "engine/storage/SettingsStore.h"
#include "game/data/DataTestSupport.h"

namespace {

using ActorDataModuleTest = DataTest;

TEST_F(ActorDataModuleTest, FirstStartOwnsAndWearsSkinOne) {
  tables.PutRows("Actor_Item", {Skin(1), Skin(2), Skin(3, "", 1)});
  ActorDataModule skins(Tables());
  // Nothing has called Unlock or Equip: on a first start, building the module grants skin 1 and
  // writes both flags.
  EXPECT_TRUE(skins.GetData(1)->IsUnlock());
  EXPECT_TRUE(skins.GetData(1)->IsEquip());
  EXPECT_EQ(engine::Settings().GetInt("IsUnlock_key_1"), 1);
  EXPECT_EQ(engine::Settings().GetInt("IsEquip_key_1"), 1);
  EXPECT_FALSE(skins.GetData(2)->IsUnlock());
  EXPECT_FALSE(skins.GetData(2)->IsEquip());
  EXPECT_EQ(skins.GetData(3)->GetCurrencyType(), CurrencyType::Video);
  EXPECT_EQ(skins.GetData(4), nullptr);
  ASSERT_EQ(skins.listData.size(), 3u);
  EXPECT_EQ(skins.listData[2].get(), skins.GetData(3));
}

TEST_F(ActorDataModuleTest, AttributesAddUpAndIconsSkipEmptyPieces) {
  tables.PutRows("Actor_Item", {Skin(3, "0,0.5;1,2;0,0.25", 0, "skin3,,skin3b"), Skin(4, ";;1,1;", 0, ""),
                                Skin(5, "1;0,x;7,1;1,0.5,9", 0, ",")});
  engine::log::Capture log;
  ActorDataModule skins(Tables());
  const ActorDataItem& three = *skins.GetData(3);
  // Pairs for the same attribute are summed: key 0 gives 0.5 + 0.25 = 0.75 for Score, and key 1
  // gives 2 for Gold.
  EXPECT_EQ(three.DicAttribute, (std::map<AttributeType, float>{{AttributeType::Score, 0.75f}, {AttributeType::Gold, 2.0f}}));
  EXPECT_EQ(three.ListIcon, (std::vector<std::string>{"skin3", "skin3b"}));
  EXPECT_EQ(skins.GetData(4)->DicAttribute, (std::map<AttributeType, float>{{AttributeType::Gold, 1.0f}}));
  EXPECT_TRUE(skins.GetData(4)->ListIcon.empty());
  // "1" has no value, "0,x" no number, 7 is no attribute; "1,0.5,9" ignores its extra piece.
  EXPECT_EQ(skins.GetData(5)->DicAttribute, (std::map<AttributeType, float>{{AttributeType::Gold, 0.5f}}));
  // Each of the three unusable pairs of skin 5 warns once; the empty pieces in skin 4 and the
  // extra piece are dropped silently.
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 3u);
}

TEST_F(ActorDataModuleTest, UnlockingLogsOnceAndIsSaved) {
  tables.PutRows("Actor_Item", {Skin(1), Skin(2)});
  {
    ActorDataModule skins(Tables());
    skins.Unlock(2);
    skins.Unlock(2);
    skins.Unlock(1);  // owned from the start
  }
  // Only the first Unlock(2) logs; repeating it, or unlocking skin 1, which is already owned, adds
  // no point.
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"skinunlock", "2"}}));
  ActorDataModule reloaded(Tables());
  EXPECT_TRUE(reloaded.GetData(2)->IsUnlock());
}

TEST_F(ActorDataModuleTest, EquipClearsOtherUnlockedSkinsOnlyAndAnnouncesTheId) {
  tables.PutRows("Actor_Item", {Skin(1), Skin(2), Skin(3)});
  engine::Settings().SetInt("IsEquip_key_3", 1);  // a locked skin with a stale flag
  ActorDataModule skins(Tables());
  skins.Unlock(2);
  EventRecorder equips(EventNames::OnActorEquip);
  skins.Equip(2);
  EXPECT_TRUE(skins.GetData(2)->IsEquip());
  EXPECT_FALSE(skins.GetData(1)->IsEquip());
  // The cleared flag is saved too, so a restart does not find skin 1 still worn.
  EXPECT_EQ(engine::Settings().GetInt("IsEquip_key_1"), 0);
  EXPECT_TRUE(skins.GetData(3)->IsEquip());  // locked: untouched
  ASSERT_EQ(equips.payloads.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(equips.payloads[0]), 2);

  skins.Equip(42);  // no such skin: unlocked ones are cleared, the event still goes out
  EXPECT_FALSE(skins.GetData(2)->IsEquip());
  EXPECT_EQ(equips.payloads.size(), 2u);
}

// Skins earned by play unlock once their milestone is reached, each by its own
// measure; gold and video skins never unlock this way, whatever their figure.
TEST_F(ActorDataModuleTest, MilestoneSkinsUnlockWhenTheirLevelIsClearedOrTheirBestOrStarsReached) {
  const auto row = [](int32_t id, int32_t currency, const char* cost) {
    return TableRow{id, std::string("s"), std::string("d"), std::string(), currency, std::string(cost),
                    std::string("Actor1"), std::string("icon")};
  };
  // Skins 2, 3 and 8 are the milestone kinds, needing level 10, a figure of 150 and one of 130.
  // The cost of skin 6 is not a number, so it stays locked.
  tables.PutRows("Actor_Item", {row(1, 0, "0"), row(2, 2, "10"), row(3, 3, "150"), row(4, 0, "5"), row(5, 1, "1"),
                                row(6, 2, "x"), row(7, 9, "1"), row(8, 4, "130")});
  engine::log::Capture log;
  ActorDataModule skins(Tables());
  EXPECT_EQ(skins.GetData(7)->GetCurrencyType(), CurrencyType::Gold);  // an unknown kind: sold for gold, said
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
  for (int id : {2, 3, 8}) EXPECT_TRUE(skins.GetData(id)->IsMilestone()) << id;
  EXPECT_FALSE(skins.GetData(4)->IsMilestone());

  std::set<int> cleared = {1, 2, 9};
  const auto isCleared = [&](int id) { return cleared.count(id) != 0; };
  // Each milestone is just short here: level 10 is not cleared, 149 is below 150 and 129 is below
  // 130.
  skins.UnlockReached({isCleared, 149, 129});
  for (int id : {2, 3, 4, 5, 6, 8}) EXPECT_FALSE(skins.GetData(id)->IsUnlock()) << id;
  // Level 10 releases skin 2, and equal figures are enough for skins 3 and 8. Level 5 matches the
  // cost of gold skin 4, which must stay locked all the same.
  cleared.insert({5, 10});
  skins.UnlockReached({isCleared, 150, 130});
  for (int id : {2, 3, 8}) EXPECT_TRUE(skins.GetData(id)->IsUnlock()) << id;
  for (int id : {4, 5, 6}) EXPECT_FALSE(skins.GetData(id)->IsUnlock()) << id;
  skins.UnlockReached({isCleared, 150, 130});  // logged once
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"skinunlock", "2"}, {"skinunlock", "3"},
                                                             {"skinunlock", "8"}}));
}

TEST_F(ActorDataModuleTest, ColorGroupsByIdKeepTheirRecord) {
  TableRow group{int32_t{2}, std::string("Ember")};
  for (int i = 0; i < 13; ++i) group.emplace_back(std::string("112233FF"));
  tables.PutRows("ColorGroup_Item", {group});
  ColorGroupDataModule colours(Tables());
  // The only row has id 2, so finding it under 2 and nothing under 1 shows lookup by id, not by
  // position.
  ASSERT_NE(colours.GetData(2), nullptr);
  EXPECT_EQ(colours.GetData(2)->DataTemp().GroupName(), "Ember");
  EXPECT_EQ(colours.GetData(1), nullptr);
}

}  // namespace
