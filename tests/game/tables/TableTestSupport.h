#pragma once
// Serves table files from memory for the duration of a test and counts the reads;
// builds the rows most tests put.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
