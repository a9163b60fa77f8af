#pragma once
// RFC 4180 style CSV: comma separated, fields optionally in double quotes; inside
// quotes commas and line breaks are data and "" is one quote. LF or CRLF ends a
// record; an optional UTF-8 byte order mark is dropped; empty lines are skipped, and
// so are lines starting with '#' before the header row (a generated table's header line).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  size_t line;  // 1-based line on which the record starts
  std::vector<std::string> cells;
};

class CsvError : public std::runtime_error {
 public:
  CsvError(size_t atLine, size_t atColumn, const std::string& message)
      : std::runtime_error(message), line(atLine), column(atColumn) {}
  size_t line;
  size_t column;  // 1-based byte column within the line
};

std::vector<CsvRecord> ParseCsv(std::string_view text);
