#pragma once
// Serves table files from memory for the duration of a test and counts the reads;
// builds the rows most tests put.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableWriter.h"

class FakeTables {
 public:
  FakeTables() {
    SetTableBytesSource([this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  ~FakeTables() { SetTableBytesSource({}); }
  FakeTables(const FakeTables&) = delete;
  FakeTables& operator=(const FakeTables&) = delete;

  void Put(const std::string& table, std::vector<uint8_t> bytes) { files["Pack/ExcelData/" + table] = std::move(bytes); }
  // Encodes `rows` with the table's own field list.
  void PutRows(const std::string& table, const std::vector<TableRow>& rows) {
    Put(table, EncodeTable(FindTable(table)->fields, rows));
  }

  // Runs `read` (anything that reads tables) and holds back what it logs, which must
  // be nothing but the "no such resource" lines (and the warning beside each) of tables
  // this fake was not given: a test puts only the tables it needs.
  template <class Read>
  void ReadQuietly(Read&& read) const {
    engine::log::Capture log;
    read();
    constexpr std::string_view kMissing = ": no such resource";
    constexpr std::string_view kWarned = "Table ", kNoRecords = ": no such resource; it has no records";
    const auto absent = [this](std::string_view path) { return files.count(std::string(path)) == 0; };
    for (const engine::log::Entry& e : log.Entries()) {
      const std::string_view t = e.text;
      const bool missing =
          (e.level == engine::log::Level::Info && t.size() > kMissing.size() && t.ends_with(kMissing) &&
           absent(t.substr(0, t.size() - kMissing.size()))) ||
          (e.level == engine::log::Level::Warning && t.starts_with(kWarned) && t.ends_with(kNoRecords) &&
           t.size() > kWarned.size() + kNoRecords.size() &&
           absent(t.substr(kWarned.size(), t.size() - kWarned.size() - kNoRecords.size())));
      EXPECT_TRUE(missing) << e.text;
    }
  }

  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, int> reads;
};

// A Level_Item row: level `id` in place `id` after level `id - 1`, over the segments
// `mapId` ("1|2|3") with the start and end lists `startAndEnd`, in colour group 1.
inline TableRow LevelRow(int32_t id, const std::string& mapId = "1", const std::string& startAndEnd = ";") {
  return {id, id, id - 1, "Level " + std::to_string(id), mapId, startAndEnd, int32_t{1}};
}

// A ColorGroup_Item row whose 13 colours are all `color` ("RRGGBBAA").
inline TableRow ColorGroupRow(int32_t id, const std::string& color) {
  TableRow row{id, std::string("group")};
  for (int i = 0; i < 13; ++i) row.emplace_back(color);
  return row;
}
