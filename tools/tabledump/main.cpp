// tabledump TABLE FILE [--id N] [--csv]
// Loads FILE as table TABLE through the model the game uses and prints every record
// kept, in file order: one JSON object per line (field names as keys, in field
// order), or with --csv a header row and one CSV row per record, the canonical
// form tablegen reads back. --id N prints only the record the game finds for id N.
// Model log lines go to stderr. Exit: 0 loaded, 1 the model reported a failure (the
// records kept are still printed), 2 bad arguments, 3 no record with that id.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "game/tables/TableBytesSource.h"
#include "game/tables/TableCatalog.h"

namespace {

std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

void AppendJsonString(std::string& out, const std::string& text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

std::string JsonLine(const TableSchema& schema, const TableRow& row) {
  std::string out = "{";
  for (size_t i = 0; i < row.size(); ++i) {
    if (i) out.push_back(',');
    AppendJsonString(out, std::string(schema.fields[i].name));
    out.push_back(':');
    if (auto* n = std::get_if<int32_t>(&row[i])) {
      out += std::to_string(*n);
    } else if (auto* x = std::get_if<float>(&row[i])) {
      out += std::isfinite(*x) ? FloatText(*x) : "null";  // JSON has no NaN or infinity
    } else {
      AppendJsonString(out, std::get<std::string>(row[i]));
    }
  }
  return out + "}";
}

void AppendCsvCell(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

std::string CsvLine(const TableRow& row) {
  std::string out;
  for (size_t i = 0; i < row.size(); ++i) {
    if (i) out.push_back(',');
    if (auto* n = std::get_if<int32_t>(&row[i]))
      out += std::to_string(*n);
    else if (auto* x = std::get_if<float>(&row[i]))
      out += FloatText(*x);
    else
      AppendCsvCell(out, std::get<std::string>(row[i]));
  }
  return out;
}

int Usage() {
  std::cerr << "usage: tabledump TABLE FILE [--id N] [--csv]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string table = argv[1], file = argv[2];
  std::optional<int32_t> id;
  bool csv = false;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--csv") {
      csv = true;
    } else if (arg == "--id" && i + 1 < argc) {
      const std::string text = argv[++i];
      int32_t value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        std::cerr << "tabledump: --id needs a 32-bit integer, not \"" << text << "\"\n";
        return 2;
      }
      id = value;
    } else {
      return Usage();
    }
  }
  const TableSchema* schema = FindTable(table);
  if (!schema) {
    std::cerr << "tabledump: unknown table " << table << "; known:";
    for (const TableSchema& s : AllTables()) std::cerr << ' ' << s.name;
    std::cerr << '\n';
    return 2;
  }
  if (!std::filesystem::is_regular_file(file)) {
    std::cerr << "tabledump: cannot open " << file << '\n';
    return 2;
  }

  // The model asks for "Pack/ExcelData/<TABLE>"; serve it from FILE.
  SetTableBytesSource([&file](const std::string&) -> std::optional<std::vector<uint8_t>> {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const std::unique_ptr<LoadedTable> loaded = schema->load();

  auto print = [&](const TableRow& row) { std::cout << (csv ? CsvLine(row) : JsonLine(*schema, row)) << '\n'; };
  if (csv) {
    std::string header;
    for (const FieldInfo& field : schema->fields) {
      if (!header.empty()) header += ',';
      header += field.name;
    }
    std::cout << header << '\n';
  }
  if (id) {
    const std::optional<TableRow> row = loaded->RowById(*id);
    if (!row) return 3;
    print(*row);
  } else {
    for (size_t i = 0; i < loaded->RecordCount(); ++i) print(loaded->Row(i));
  }
  std::cout.flush();
  return loaded->IsLoaded() ? 0 : 1;
}
