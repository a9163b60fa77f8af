// Feeds each input, as the file of every table, to that table's real model. The
// reader must never crash, hang or read out of bounds, whatever the bytes; what it
// keeps must be indexed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/Log.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  SetTableBytesSource([&bytes](const std::string&) { return std::optional<std::vector<uint8_t>>(bytes); });
  engine::log::Capture quiet;  // keeps the model's log lines off stderr
  for (const TableSchema& schema : AllTables()) {
    const std::unique_ptr<LoadedTable> table = schema.load();
    // Every record takes at least its two length bytes.
    if (size >= 4 && table->RecordCount() > (size - 4) / 2) __builtin_trap();
    for (size_t i = 0; i < table->RecordCount(); ++i) {
      const TableRow row = table->Row(i);
      if (row.size() != schema.fields.size()) __builtin_trap();
      if (!table->RowById(std::get<int32_t>(row[0]))) __builtin_trap();  // the key is the first field
    }
  }
  SetTableBytesSource({});
  return 0;
}
