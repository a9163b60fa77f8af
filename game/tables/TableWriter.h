#pragma once
// Encodes rows as a table file: the big-endian record count, then per record its
// byte size as the 16-bit length (clamped to 32767; readers ignore it) and the fields.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/tables/LocalBean.h"
#include "game/tables/TableCatalog.h"

// The longest text a field can hold: its 16-bit prefix counts its own two bytes.
constexpr size_t kMaxTableStringBytes = 32767 - 2;

// Rows must match `fields` in count and type; strings must fit kMaxTableStringBytes.
// Throws std::invalid_argument otherwise.
std::vector<uint8_t> EncodeTable(std::span<const FieldInfo> fields, const std::vector<TableRow>& rows);

// Where a record made from a row in code keeps its texts; it must outlive the record.
struct RecordBytes {
  std::vector<uint8_t> bytes;
  TableTextRepairs repairs;
};

// A record of table T holding `row`, as if read from a file (the bot's courses).
template <class T>
T RecordFromRow(const TableRow& row, RecordBytes& storage) {
  storage.bytes = EncodeTable(FindTable(T::data_file)->fields, {row});
  LocalBean reader(storage.bytes, &storage.repairs);
  T record;
  reader.readFromBytes(record, 4);
  return record;
}
