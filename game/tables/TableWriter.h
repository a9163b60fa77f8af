#pragma once
// Encodes rows as a table file: the big-endian record count, then per record its
// byte size as the 16-bit length (clamped to 32767; readers ignore it) and the fields.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/tables/TableCatalog.h"

// The longest text a field can hold: its 16-bit prefix counts its own two bytes.
constexpr size_t kMaxTableStringBytes = 32767 - 2;

// Rows must match `fields` in count and type; strings must fit kMaxTableStringBytes.
// Throws std::invalid_argument otherwise.
std::vector<uint8_t> EncodeTable(std::span<const FieldInfo> fields, const std::vector<TableRow>& rows);
