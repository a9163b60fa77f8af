/*
 * Builds a table file in memory in one pass over the rows. Each record starts with a placeholder
 * length that is patched once its fields are written, and a row that does not fit the schema
 * throws before any result is returned.
 */
#include "game/tables/TableWriter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/base/Compat.h"

namespace {

// Writes the highest byte first: 258 in two bytes gives 1, then 2.
void PutBigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

std::vector<uint8_t> EncodeTable(std::span<const FieldInfo> fields, const std::vector<TableRow>& rows) {
  if (rows.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("too many rows");
  std::vector<uint8_t> out;
  PutBigEndian(out, rows.size(), 4);
  for (size_t r = 0; r < rows.size(); ++r) {
    const TableRow& row = rows[r];
    if (row.size() != fields.size())
      throw std::invalid_argument("row " + std::to_string(r + 1) + " has the wrong number of fields");
    const size_t start = out.size();
    PutBigEndian(out, 0, 2);  // length, patched below
    for (size_t f = 0; f < fields.size(); ++f) {
      const FieldValue& value = row[f];
      // Relies on FieldValue listing its alternatives in the same order as FieldType, since the
      // two are compared by index. Row numbers in the messages start at 1.
      if (value.index() != static_cast<size_t>(fields[f].type))
        throw std::invalid_argument("row " + std::to_string(r + 1) + ": field " + std::string(fields[f].name) +
                                    " has the wrong type");
      if (auto* i = std::get_if<int32_t>(&value)) {
        PutBigEndian(out, static_cast<uint32_t>(*i), 4);
      } else if (auto* x = std::get_if<float>(&value)) {
        // The float's bits are written, not its converted value: 1.0f becomes 3F 80 00 00.
        PutBigEndian(out, engine::compat::bit_cast<uint32_t>(*x), 4);
      } else {
        const std::string& text = std::get<std::string>(value);
        if (text.size() > kMaxTableStringBytes)
          throw std::invalid_argument("row " + std::to_string(r + 1) + ": field " + std::string(fields[f].name) +
                                      " is longer than " + std::to_string(kMaxTableStringBytes) + " bytes");
        // The prefix includes itself, so "abc" gets 5 and an empty text gets 2.
        PutBigEndian(out, text.size() + 2, 2);
        out.insert(out.end(), text.begin(), text.end());
      }
    }
    // Counts from the length field itself: a record with a single int is 2 + 4 = 6 bytes.
    const size_t size = std::min<size_t>(out.size() - start, 32767);
    out[start] = static_cast<uint8_t>(size >> 8);
    out[start + 1] = static_cast<uint8_t>(size);
  }
  return out;
}
