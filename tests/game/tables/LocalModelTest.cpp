#include "game/tables/LocalModel.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Log.h"
#include "game/tables/LocalModelManager.h"
#include "game/tables/TableModel.h"
#include "game/tables/TableTestSupport.h"

namespace {

using engine::log::Capture;
using engine::log::Level;
using Bytes = std::vector<uint8_t>;

TableRow Level(int32_t id, const std::string& name = "") {
  return {id, int32_t{id}, int32_t{0}, name, std::string("1"), std::string(";"), int32_t{1}, int32_t{0}};
}

Bytes LevelBytes(const std::vector<TableRow>& rows) { return EncodeTable(FindTable("Level_Item")->fields, rows); }

class LocalModelTest : public ::testing::Test {
 protected:
  FakeTables tables;
  Capture log;
};

TEST_F(LocalModelTest, ReadsEveryRecordInFileOrder) {
  tables.Put("Level_Item", LevelBytes({Level(2, "b"), Level(1, "a"), Level(3, "c")}));
  Level_ItemModel model;
  ASSERT_EQ(model.GetAllElements().size(), 3u);
  EXPECT_EQ(model.GetAllElements()[0]->Name, "b");
  EXPECT_EQ(model.GetElementById(3)->Name, "c");
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(tables.reads["Pack/ExcelData/Level_Item"], 1);
}

TEST_F(LocalModelTest, MissingIdWarnsWithTheModelName) {
  tables.Put("Level_Item", Bytes{0, 0, 0, 0});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_EQ(model.GetElementById(7), nullptr);
  EXPECT_TRUE(log.Contains(Level::Warning, "LocalModels.ModelImpl.Level_ItemModelImpl find element Error key = 7"));
}

TEST_F(LocalModelTest, ZeroOrNegativeCountHoldsNothing) {
  for (const Bytes& file : {Bytes{0, 0, 0, 0}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, Bytes{0x80, 0, 0, 0}}) {
    tables.Put("Level_Item", file);
    Level_ItemModel model;
    EXPECT_TRUE(model.GetAllElements().empty());
    EXPECT_TRUE(model.IsLoaded());
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalModelTest, EmptyResourceIsNotFound) {
  tables.Put("Level_Item", {});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_TRUE(log.Contains(Level::Error, "Config file:Pack/ExcelData/Level_Item not Find"));
}

TEST_F(LocalModelTest, MissingResourceLogsOneInfoLineNamingThePath) {
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Level::Info);
  EXPECT_NE(log.Entries()[0].text.find("Pack/ExcelData/Level_Item"), std::string::npos);
}

TEST_F(LocalModelTest, ThreeByteFileIsEmptyWithOneInfoLine) {
  tables.Put("Level_Item", Bytes{0, 0, 0});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Level::Info);
}

TEST_F(LocalModelTest, TruncatedFileKeepsTheWholeRecordsBeforeTheDamage) {
  Bytes file = LevelBytes({Level(1), Level(2), Level(3)});
  file.pop_back();  // the third record loses its last byte
  tables.Put("Level_Item", file);
  Level_ItemModel model;
  ASSERT_EQ(model.GetAllElements().size(), 2u);
  EXPECT_NE(model.GetElementById(1), nullptr);
  EXPECT_NE(model.GetElementById(2), nullptr);
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_EQ(log.Count(Level::Info), 1u);
  EXPECT_TRUE(log.ContainsSubstring("Pack/ExcelData/Level_Item: record 3 of 3"));
}

TEST_F(LocalModelTest, CountLargerThanTheRecordsPresent) {
  Bytes file = LevelBytes({Level(1), Level(2)});
  file[3] = 3;
  tables.Put("Level_Item", file);
  Level_ItemModel model;
  EXPECT_EQ(model.GetAllElements().size(), 2u);
  EXPECT_NE(model.GetElementById(2), nullptr);
  EXPECT_FALSE(model.IsLoaded());
}

TEST_F(LocalModelTest, HugeCountWithNoRecordsStopsAtTheFirstFailure) {
  tables.Put("Level_Item", Bytes{0x7F, 0xFF, 0xFF, 0xFF});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
}

TEST_F(LocalModelTest, BadStringPrefixStopsTheLoad) {
  Bytes file = LevelBytes({Level(1), Level(2)});
  const size_t second = file.size() / 2 + 2;  // both records have the same size
  file[second + 14] = 0x00;  // the Name prefix of record 2 becomes 00 01
  file[second + 15] = 0x01;
  tables.Put("Level_Item", file);
  Level_ItemModel model;
  EXPECT_EQ(model.GetAllElements().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("below 2"));
}

TEST_F(LocalModelTest, LaterDuplicateWinsTheLookupAndBothStayListed) {
  tables.Put("Level_Item", LevelBytes({Level(5, "first"), Level(5, "second")}));
  Level_ItemModel model;
  ASSERT_EQ(model.GetAllElements().size(), 2u);
  EXPECT_EQ(model.GetAllElements()[0]->Name, "first");
  EXPECT_EQ(model.GetElementById(5)->Name, "second");
}

// A record type that refuses rows whose id is 99.
class Picky final : public TableRecord<Picky> {
 public:
  static constexpr std::string_view data_file = "Picky";
  int32_t ID = 0;
  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Picky>> Fields() {
    static constexpr TableField<Picky> fields[] = {{"ID", &Picky::ID}};
    return fields;
  }

 protected:
  bool readImpl() override { return TableRecord<Picky>::readImpl() && ID != 99; }
};

TEST_F(LocalModelTest, RejectedRecordIsLoggedAndStopsTheLoadUnlessItIsTheLast) {
  const std::vector<FieldInfo> fields = {{"ID", FieldType::Int}};
  tables.Put("Picky", EncodeTable(fields, {TableRow{int32_t{1}}, TableRow{int32_t{99}}, TableRow{int32_t{3}}}));
  {
    TableModelImpl<Picky> model;
    EXPECT_EQ(model.GetAllElement().size(), 2u);  // the rejected record is kept
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_TRUE(log.Contains(Level::Error, "read resource file failed :: Pack/ExcelData/Picky"));
  }
  tables.Put("Picky", EncodeTable(fields, {TableRow{int32_t{1}}, TableRow{int32_t{99}}}));
  TableModelImpl<Picky> model;
  EXPECT_EQ(model.GetAllElement().size(), 2u);
  EXPECT_TRUE(model.IsLoaded());
}

TEST_F(LocalModelTest, ManagerLoadsEachTableOnceOnFirstRequest) {
  tables.Put("Level_Item", LevelBytes({Level(1)}));
  LocalModelManager manager;
  EXPECT_EQ(tables.reads.count("Pack/ExcelData/Level_Item"), 0u);
  Level_ItemModel& first = manager.GetLevel_ItemModelInstance();
  Level_ItemModel& second = manager.GetLevel_ItemModelInstance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(tables.reads["Pack/ExcelData/Level_Item"], 1);
}

}  // namespace
