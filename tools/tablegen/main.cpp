// tablegen TABLE INPUT.csv OUTPUT.bytes
// Compiles a CSV table (header row = the record type's field names, in order) into
// the binary table file the game reads. On any error nothing is written and the
// message names the file, line and column.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Csv.h"
#include "engine/base/Utf8.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableWriter.h"

namespace {

// A fault in the CSV: the line it is on and what is wrong, starting with where in the line.
struct InputError {
  size_t line;
  std::string message;
};

// The number counts cells from 1, unlike the character position reported for a CsvError.
std::string CellPlace(size_t column, const FieldInfo& field) {
  return "column " + std::to_string(column) + " (" + std::string(field.name) + "): ";
}

std::string HeaderOf(const TableSchema& schema) {
  std::string header;
  for (const FieldInfo& field : schema.fields) {
    if (!header.empty()) header += ',';
    header += field.name;
  }
  return header;
}

// Converts one cell to the field's type or throws InputError. Numbers must fill the whole cell:
// from_chars skips no spaces and takes no plus sign, so " 7", "+7" and "7x" are all refused.
FieldValue ParseCell(const std::string& cell, const FieldInfo& field, size_t line, size_t column) {
  const char* first = cell.data();
  const char* last = cell.data() + cell.size();
  auto fail = [&](const char* what) {
    return InputError{line, CellPlace(column, field) + "\"" + cell + "\" is not " + what};
  };
  switch (field.type) {
    case FieldType::Int: {
      int32_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      // A value out of range, such as 2147483648, sets ec and is refused rather than wrapped.
      if (cell.empty() || ec != std::errc() || end != last) throw fail("a 32-bit integer");
      return value;
    }
    case FieldType::Float: {
      float value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      if (cell.empty() || ec != std::errc() || end != last || !std::isfinite(value)) throw fail("a finite float");
      return value;
    }
    case FieldType::String:
      // FindInvalid gives an offset from 0; the message counts bytes from 1.
      if (size_t bad = engine::utf8::FindInvalid(cell); bad != std::string::npos)
        throw InputError{line, CellPlace(column, field) + "invalid UTF-8 at byte " + std::to_string(bad + 1)};
      // The limit is in bytes, so text outside ASCII reaches it with fewer characters.
      if (cell.size() > kMaxTableStringBytes)
        throw InputError{line, CellPlace(column, field) + "text of " + std::to_string(cell.size()) +
                             " bytes is longer than the " + std::to_string(kMaxTableStringBytes) + " a table holds"};
      return cell;
  }
  return cell;
}

std::vector<TableRow> ReadRows(const TableSchema& schema, const std::string& text) {
  std::vector<CsvRecord> records;
  try {
    records = ParseCsv(text);
  } catch (const CsvError& e) {
    // Rethrown as InputError so that main() reports syntax and value faults in the same form.
    throw InputError{e.line, "character " + std::to_string(e.column) + ": " + e.what()};
  }
  if (records.empty()) throw InputError{1, "no header row; expected " + HeaderOf(schema)};
  const CsvRecord& header = records.front();
  // Running to the larger count catches missing and extra columns as well as wrong names. With
  // three fields and two header cells, c = 2 fails the first test and column 3 is reported. The
  // size tests must stay ahead of the indexing.
  for (size_t c = 0; c < std::max(header.cells.size(), schema.fields.size()); ++c) {
    const bool matches = c < header.cells.size() && c < schema.fields.size() && header.cells[c] == schema.fields[c].name;
    if (!matches)
      throw InputError{header.line, "column " + std::to_string(c + 1) + ": header does not match table " +
                                        std::string(schema.name) + "; expected " + HeaderOf(schema)};
  }
  std::vector<TableRow> rows;
  // Record 0 is the header. A file with only a header gives no rows and is not an error.
  for (size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    // This check also guards the loop below, which indexes schema.fields by cell number.
    if (record.cells.size() != schema.fields.size())
      throw InputError{record.line, std::to_string(record.cells.size()) + " cells, expected " +
                                        std::to_string(schema.fields.size())};
    TableRow row;
    // Faults carry the line where the record starts, even if a quoted line break puts the cell
    // further down.
    for (size_t c = 0; c < record.cells.size(); ++c)
      row.push_back(ParseCell(record.cells[c], schema.fields[c], record.line, c + 1));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Writes a temporary file beside the target and renames it over the target, so a reader does not
// meet a half-written table. The temporary must stay in the same directory, because a rename
// cannot cross file systems.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error code is not tested here: if the directory could not be made, opening the temporary
  // file fails below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temp = path.string() + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only now, so the result is checked after the flush. A
    // failed open shows here too, as the stream stays in its failed state.
    if (!out.flush()) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

// Returns 2 for a wrong argument count or table name, and 1 when the input cannot be opened or
// compiled.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tablegen TABLE INPUT.csv OUTPUT.bytes\n";
    return 2;
  }
  const std::string table = argv[1], input = argv[2], output = argv[3];
  const TableSchema* schema = FindTable(table);
  if (!schema) {
    std::cerr << "tablegen: unknown table " << table << "; known:";
    for (const TableSchema& s : AllTables()) std::cerr << ' ' << s.name;
    std::cerr << '\n';
    return 2;
  }
  // Binary mode passes the bytes unchanged, so the parser sees the line endings as they are in the
  // file.
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "tablegen: cannot open " << input << '\n';
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // All rows are parsed and encoded before WriteAtomically starts, so a fault in the CSV leaves
    // an existing output untouched.
    const std::vector<TableRow> rows = ReadRows(*schema, text.str());
    if (!WriteAtomically(output, EncodeTable(schema->fields, rows))) {
      std::cerr << "tablegen: cannot write " << output << '\n';
      return 1;
    }
  } catch (const InputError& e) {
    // InputError does not derive from std::exception, so it needs its own handler; the one below
    // covers other exceptions, for which no line is known.
    std::cerr << input << ":" << e.line << ": error: " << e.message << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << input << ": error: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
