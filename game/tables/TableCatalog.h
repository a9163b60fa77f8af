#pragma once
// Every table by name, with its fields, for the table tools: the compiler writes
// rows in field order, the dumper and the fuzzer load a table through its real
// model and read the records back as plain values.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/tables/TableRecord.h"

using FieldValue = std::variant<int32_t, float, std::string>;
using TableRow = std::vector<FieldValue>;

struct FieldInfo {
  std::string_view name;
  FieldType type;
};

// A table loaded through its model.
class LoadedTable {
 public:
  virtual ~LoadedTable() = default;
  // False when the model reported a failure (missing, empty or damaged file).
  virtual bool IsLoaded() const = 0;
  virtual size_t RecordCount() const = 0;
  virtual TableRow Row(size_t index) const = 0;
  // The record GetElementById finds, or nullopt.
  virtual std::optional<TableRow> RowById(int32_t id) const = 0;
};

struct TableSchema {
  std::string_view name;
  std::vector<FieldInfo> fields;
  // Builds the table's model, which reads "Pack/ExcelData/<name>" through the bytes source.
  std::function<std::unique_ptr<LoadedTable>()> load;
};

std::span<const TableSchema> AllTables();
const TableSchema* FindTable(std::string_view name);
