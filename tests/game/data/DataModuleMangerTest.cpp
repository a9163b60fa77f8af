/*
 * Checks the registry that owns the data modules: what registration reads and creates, which
 * callbacks a module gets, and how long modules live. Registering a module under a name already
 * taken replaces the earlier one. GetDataModule follows the registry's present content, while
 * GetLevelDataModule stays with the module it found first, so the two can differ after a
 * replacement.
 */
#include "game/data/DataModuleManger.h"

#include "game/data/ActorDataModule.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataTestSupport.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/LanguageDataModule.h"
#include "game/data/LevelDataModule.h"

namespace {

// Writes its callbacks into a list shared with the test. Instances report the same name, so a
// second one replaces the first, and the tag tells them apart in the list.
class CountingModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "CountingModule";
  explicit CountingModule(std::vector<std::string>* calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
  std::string GetName() const override { return std::string(ModuleName); }
  void OnRegister() override { calls_->push_back("register " + tag_); }
  void OnUnregister() override { calls_->push_back("unregister " + tag_); }

 private:
  // Not owned: the vector must outlive the last callback the registry makes on this module.
  std::vector<std::string>* calls_;
  std::string tag_;
};

using DataModuleMangerTest = DataTest;

TEST_F(DataModuleMangerTest, NothingBeforeRegistration) {
  EXPECT_EQ(DataModuleManger::GetDataModule<LevelDataModule>(), nullptr);
  EXPECT_EQ(DataModuleManger::GetLevelDataModule(), nullptr);
}

TEST_F(DataModuleMangerTest, RegistersTheFiveModulesReadingEachTableOnce) {
  // Only this table gets rows. The modules over the missing tables must be registered all the
  // same, and each of the seven tables read exactly once.
  tables.PutRows("Level_Item", {LevelRow(1), LevelRow(2)});
  RegisterModules();
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(DataModuleManger::GetDataModule<LevelDataModule>().get(), levels);
  EXPECT_EQ(levels->dicData.size(), 2u);
  EXPECT_NE(DataModuleManger::GetColorGroupDataModule(), nullptr);
  EXPECT_NE(DataModuleManger::GetActorDataModule(), nullptr);
  EXPECT_NE(DataModuleManger::GetEndlessLevelDataModule(), nullptr);
  EXPECT_NE(DataModuleManger::GetDataModule<LanguageDataModule>(), nullptr);
  for (const char* table : {"Language_Item", "Language_Config", "Level_Item", "ColorGroup_Item", "Actor_Item",
                            "EndLessLevel_Group", "EndLessLevel_Item"})
    EXPECT_EQ(tables.reads[std::string("Pack/ExcelData/") + table], 1) << table;
}

TEST_F(DataModuleMangerTest, ReplacingAModuleUnregistersTheOldOne) {
  std::vector<std::string> calls;
  auto& registry = DataModuleManger::getInstance();
  registry.Register(std::make_shared<CountingModule>(&calls, "a"));
  registry.Register(std::make_shared<CountingModule>(&calls, "b"));
  // The old module is told it is leaving before the new one is told it has arrived.
  EXPECT_EQ(calls, (std::vector<std::string>{"register a", "unregister a", "register b"}));

  tables.ReadQuietly([&] { registry.Unregister(LevelDataModule(Tables())); });  // not registered: nothing happens
  EXPECT_NE(DataModuleManger::GetDataModule<CountingModule>(), nullptr);
  // Clearing also runs OnUnregister on what is still registered, here "b".
  registry.ClearAll();
  EXPECT_EQ(calls.back(), "unregister b");
  EXPECT_EQ(DataModuleManger::GetDataModule<CountingModule>(), nullptr);
}

TEST_F(DataModuleMangerTest, TypedAccessorKeepsTheFirstModuleItFound) {
  auto& registry = DataModuleManger::getInstance();
  std::shared_ptr<LevelDataModule> first, second;
  tables.ReadQuietly([&] { first = std::make_shared<LevelDataModule>(Tables()); });
  registry.Register(first);
  // This call matters beyond its check: it makes the accessor settle on the first module before
  // the second is registered.
  EXPECT_EQ(DataModuleManger::GetLevelDataModule(), first.get());
  tables.ReadQuietly([&] { second = std::make_shared<LevelDataModule>(Tables()); });
  registry.Register(second);
  EXPECT_EQ(DataModuleManger::GetDataModule<LevelDataModule>(), second);
  EXPECT_EQ(DataModuleManger::GetLevelDataModule(), first.get());
  // The test gives up its share here and ClearAll empties the registry, so the accessor's own hold
  // is what keeps the first module.
  first.reset();
  registry.ClearAll();
  EXPECT_NE(DataModuleManger::GetLevelDataModule(), nullptr);  // still alive, never dangling
}

TEST_F(DataModuleMangerTest, ModulesOutliveTheTablesOfALaterRegistration) {
  tables.PutRows("Level_Item", {LevelRow(1, "3|7")});
  RegisterModules();
  LevelDataModule* kept = DataModuleManger::GetLevelDataModule();
  // The second registration builds new modules from freshly read tables. The pointer taken before
  // it must still reach its row and the text in it.
  RegisterModules();
  EXPECT_EQ(kept->GetDataById(1)->DataTemp().MapID(), "3|7");
}

}  // namespace
