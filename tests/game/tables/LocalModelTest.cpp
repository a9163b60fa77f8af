/*
 * Checks how a table model loads its file and finds records by key, and what it keeps and logs
 * when the file is absent, short, damaged or holds a refused record. Tests put bytes into
 * FakeTables, which also counts reads by resource path, then create a model and look at its list,
 * its lookups, IsLoaded and the captured log. IsLoaded tells a load that reached its end from one
 * that kept just the records before a failure. Further tests send a row through each table's
 * schema and check that the manager loads on demand.
 */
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

// Builds a row in the field order of Level_Item. The other texts are fixed, so rows with names of
// equal length encode to equal sizes, 26 bytes for an empty name, which the damage tests use to
// find a record's start. The log's Level type has the same name, but before `::` functions are
// ignored, so Level::Warning still means the type.
TableRow Level(int32_t id, const std::string& name = "") {
  return {id, int32_t{id}, int32_t{0}, name, std::string("1"), std::string(";"), int32_t{1}};
}

Bytes LevelBytes(const std::vector<TableRow>& rows) { return EncodeTable(FindTable("Level_Item")->fields, rows); }

class LocalModelTest : public ::testing::Test {
 protected:
  FakeTables tables;
  Capture log;
};

// The ids come as 2, 1, 3 to show that the list is not sorted. One read serves the list and the
// lookups alike.
TEST_F(LocalModelTest, ReadsEveryRecordInFileOrder) {
  tables.Put("Level_Item", LevelBytes({Level(2, "b"), Level(1, "a"), Level(3, "c")}));
  Level_ItemModel model;
  ASSERT_EQ(model.GetAllElements().size(), 3u);
  EXPECT_EQ(model.GetAllElements()[0].Name(), "b");
  EXPECT_EQ(model.GetElementById(3)->Name(), "c");
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_TRUE(log.Entries().empty());
  // Tables are put under their bare name but read, and counted, under the full resource path.
  EXPECT_EQ(tables.reads["Pack/ExcelData/Level_Item"], 1);
}

// A count of 0 is a complete load with nothing in it, so IsLoaded is true. The lookup then returns
// null and logs the key it missed.
TEST_F(LocalModelTest, MissingIdWarnsWithTheModelName) {
  tables.Put("Level_Item", Bytes{0, 0, 0, 0});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_EQ(model.GetElementById(7), nullptr);
  EXPECT_TRUE(log.Contains(Level::Warning, "LocalModels.ModelImpl.Level_ItemModelImpl find element Error key = 7"));
}

// Such a table holds no records, as the format says; a warning names it all the same,
// as the game cannot play well on it.
TEST_F(LocalModelTest, ZeroOrNegativeCountHoldsNothingAndSaysSo) {
  // The count is a signed big-endian int: FF FF FF FF is -1, and the bytes after it are left
  // alone; 80 00 00 00 is the smallest int, which must not turn into a huge unsigned count.
  const std::pair<Bytes, int> files[] = {
      {Bytes{0, 0, 0, 0}, 0}, {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, -1}, {Bytes{0x80, 0, 0, 0}, INT32_MIN}};
  for (const auto& [file, count] : files) {
    tables.Put("Level_Item", file);
    // A fresh capture for each file, so that its single entry is counted on its own.
    Capture one;
    Level_ItemModel model;
    EXPECT_TRUE(model.GetAllElements().empty());
    EXPECT_TRUE(model.IsLoaded());
    ASSERT_EQ(one.Entries().size(), 1u);
    EXPECT_TRUE(one.Contains(Level::Warning, "Table Pack/ExcelData/Level_Item: the record count is " +
                                                 std::to_string(count) + "; it has no records"));
  }
}

// A resource that exists but has no bytes is logged as an error, while one that does not exist
// gets an info line. Neither counts as loaded.
TEST_F(LocalModelTest, EmptyResourceIsNotFound) {
  tables.Put("Level_Item", {});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_TRUE(log.Contains(Level::Error, "Config file:Pack/ExcelData/Level_Item not Find"));
  EXPECT_TRUE(log.Contains(Level::Warning, "Table Pack/ExcelData/Level_Item: the file is empty; it has no records"));
}

TEST_F(LocalModelTest, MissingResourceLogsOneInfoLineAndAWarningNamingThePath) {
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains(Level::Info, "Pack/ExcelData/Level_Item: no such resource"));
  EXPECT_TRUE(log.Contains(Level::Warning, "Table Pack/ExcelData/Level_Item: no such resource; it has no records"));
}

// The count needs four bytes, so with three there is nothing to go by; the model is empty and not
// loaded, unlike one whose count is 0.
TEST_F(LocalModelTest, ThreeByteFileIsEmptyWithOneInfoLineAndAWarning) {
  tables.Put("Level_Item", Bytes{0, 0, 0});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Count(Level::Info), 1u);
  EXPECT_TRUE(log.Contains(Level::Warning,
                           "Table Pack/ExcelData/Level_Item: file of 3 bytes has no record count; it has no records"));
}

// Loading stops at the first record that cannot be read, but the ones before it stay usable, both
// in the list and by key. IsLoaded is false all the same, so callers can tell that the table is
// incomplete.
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
  // Beside it, a warning says where the damage starts and what was kept.
  ASSERT_EQ(log.Count(Level::Warning), 1u);
  // Taking 3 off the size removes the four count bytes and puts back the one popped, which leaves
  // three whole records. With 26 bytes each the file has 81 bytes: 78 * 2 / 3 = 52, plus 4 gives
  // byte 56.
  const std::string third = std::to_string(4 + 2 * (file.size() - 3) / 3);  // records 1 and 2 before it
  EXPECT_TRUE(log.ContainsSubstring("Table Pack/ExcelData/Level_Item: record 3 of 3 (from byte " + third +
                                    ") is damaged ("));
  EXPECT_TRUE(log.ContainsSubstring("); kept 2 of the 3 records"));
}

TEST_F(LocalModelTest, CountLargerThanTheRecordsPresent) {
  Bytes file = LevelBytes({Level(1), Level(2)});
  // The low byte of the big-endian count: the file now promises three records and holds two.
  file[3] = 3;
  tables.Put("Level_Item", file);
  Level_ItemModel model;
  EXPECT_EQ(model.GetAllElements().size(), 2u);
  EXPECT_NE(model.GetElementById(2), nullptr);
  EXPECT_FALSE(model.IsLoaded());
}

// The count is 2,147,483,647. Loading has to give up at the first record that fails and must not
// go through, or reserve room for, the number promised.
TEST_F(LocalModelTest, HugeCountWithNoRecordsStopsAtTheFirstFailure) {
  tables.Put("Level_Item", Bytes{0x7F, 0xFF, 0xFF, 0xFF});
  Level_ItemModel model;
  EXPECT_TRUE(model.GetAllElements().empty());
  EXPECT_FALSE(model.IsLoaded());
}

TEST_F(LocalModelTest, BadStringPrefixStopsTheLoad) {
  Bytes file = LevelBytes({Level(1), Level(2)});
  // The file has 4 + 2 * 26 = 56 bytes, so this gives 30, where the second record starts. Its Name
  // prefix lies 14 bytes further on, after the two-byte length and three ints.
  const size_t second = file.size() / 2 + 2;  // both records have the same size
  file[second + 14] = 0x00;  // the Name prefix of record 2 becomes 00 01
  file[second + 15] = 0x01;
  tables.Put("Level_Item", file);
  Level_ItemModel model;
  EXPECT_EQ(model.GetAllElements().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("below 2"));
}

// Two records share id 5. The list keeps both in file order, while a lookup gives the later one,
// so the list and the lookup can disagree for a repeated key.
TEST_F(LocalModelTest, LaterDuplicateWinsTheLookupAndBothStayListed) {
  tables.Put("Level_Item", LevelBytes({Level(5, "first"), Level(5, "second")}));
  Level_ItemModel model;
  ASSERT_EQ(model.GetAllElements().size(), 2u);
  EXPECT_EQ(model.GetAllElements()[0].Name(), "first");
  EXPECT_EQ(model.GetElementById(5)->Name(), "second");
}

TEST_F(LocalModelTest, RisingAndShuffledKeysFindTheSameRecords) {
  // Rising keys are searched in place, any other order through the index.
  for (const std::vector<int32_t>& ids : {std::vector<int32_t>{1, 3, 5, 8}, std::vector<int32_t>{8, 3, 5, 1}}) {
    std::vector<TableRow> rows;
    for (int32_t id : ids) rows.push_back(Level(id, "level " + std::to_string(id)));
    tables.Put("Level_Item", LevelBytes(rows));
    Level_ItemModel model;
    for (int32_t id : ids) ASSERT_NE(model.GetElementById(id), nullptr) << id;
    EXPECT_EQ(model.GetElementById(5)->Name(), "level 5");
    // One id below the lowest, two in the gaps and one above the highest, the places where a
    // search is likeliest to slip.
    for (int32_t missing : {0, 2, 4, 9}) EXPECT_EQ(model.GetElementById(missing), nullptr) << missing;
  }
}

// Repair makes a text longer, but the reader has to move on by the bytes in the file. The fields
// after each repaired text, ColorGroup 7 and 9 among them, would come out wrong if it moved by the
// repaired length.
TEST_F(LocalModelTest, MalformedTextIsRepairedAndTheOtherFieldsStayInPlace) {
  const std::string r = "\xEF\xBF\xBD";
  // 12,000 stray bytes become 36,000 bytes of U+FFFD: more than a 16-bit length holds.
  const std::string stray(12000, '\xFF');
  tables.Put("Level_Item",
             LevelBytes({{int32_t{1}, int32_t{1}, int32_t{0}, std::string("a\x80" "b"), std::string("1|2"),
                          std::string("x\xC0\xAF"), int32_t{7}},
                         {int32_t{2}, int32_t{2}, int32_t{1}, std::string("ok"), stray, std::string(";"), int32_t{9}}}));
  Level_ItemModel model;
  const Level_Item& first = *model.GetElementById(1);
  EXPECT_EQ(first.Name(), "a" + r + "b");
  EXPECT_EQ(first.MapID(), "1|2");
  EXPECT_EQ(first.StartAndEndMap(), "x" + r + r);
  EXPECT_EQ(first.ColorGroup, 7);
  const Level_Item& second = *model.GetElementById(2);
  EXPECT_EQ(second.Name(), "ok");
  // Each stray byte becomes the three bytes of U+FFFD: 12,000 * 3 = 36,000.
  EXPECT_EQ(second.MapID().size(), stray.size() * r.size());
  EXPECT_EQ(second.StartAndEndMap(), ";");
  EXPECT_EQ(second.ColorGroup, 9);
}

TEST_F(LocalModelTest, EveryTableReadsEachFieldBackInItsOwnPlace) {
  // Numbers hold their place, texts their field's name: a text accessor reading
  // another field's text, or a number read from the wrong bytes, shows as a mismatch.
  for (const TableSchema& schema : AllTables()) {
    TableRow row;
    for (size_t i = 0; i < schema.fields.size(); ++i) {
      switch (schema.fields[i].type) {
        // Starts at 1, so a field left at its default of 0 cannot pass for one that was read.
        case FieldType::Int: row.emplace_back(static_cast<int32_t>(i + 1)); break;
        case FieldType::Float: row.emplace_back(static_cast<float>(i) + 0.5f); break;
        case FieldType::String: row.emplace_back(std::string(schema.fields[i].name)); break;
      }
    }
    tables.Put(std::string(schema.name), EncodeTable(schema.fields, {row}));
    const std::unique_ptr<LoadedTable> table = schema.load();
    ASSERT_EQ(table->RecordCount(), 1u) << schema.name;
    // Compares the whole row at once, so a new field is covered as soon as it is in the schema.
    EXPECT_EQ(table->Row(0), row) << schema.name;
  }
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

  // The base has to read first, as it fills in the ID tested after it. A refused record is
  // therefore complete, which makes it usable when the model keeps it.
  static bool readImpl(Picky& self, LocalBean& in) { return TableRecord<Picky>::readImpl(self, in) && self.ID != 99; }
};

// Ids 1, 99, 3: the record with 99 is refused but kept, loading stops there and 3 is not read,
// which gives two records, an error and IsLoaded false. With 99 as the last record nothing is left
// unread, so the same refusal still counts as loaded.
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
  // Making the manager reads nothing. count() is used because [] would add an entry to the map.
  EXPECT_EQ(tables.reads.count("Pack/ExcelData/Level_Item"), 0u);
  Level_ItemModel& first = manager.GetLevel_ItemModelInstance();
  Level_ItemModel& second = manager.GetLevel_ItemModelInstance();
  // Both requests must give the same model, so a second call costs no second read of the file.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(tables.reads["Pack/ExcelData/Level_Item"], 1);
}

}  // namespace
