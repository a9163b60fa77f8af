/*
 * Turns CSV text into records in one forward pass and throws CsvError at the first fault. ParseCsv
 * runs a Parser once: Run finds the record boundaries and asks Field for each cell, and Field
 * hands cells that open with a quote to Quoted. They share one read position, and code that
 * consumes a line break must also call NewLine, or later error places are wrong.
 */
#include "Csv.h"

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  std::vector<CsvRecord> Run() {
    std::vector<CsvRecord> records;
    while (i_ < text_.size()) {
      if (AtLineEnd()) {  // an empty line
        SkipLineEnd();
        continue;
      }
      if (records.empty() && text_[i_] == '#') {  // a comment before the header row
        while (i_ < text_.size() && !AtLineEnd()) ++i_;
        continue;
      }
      CsvRecord record{line_, {}};
      // A comma always leads to another cell, so "a," gives two cells, the second empty, even at
      // the end of the text.
      for (;;) {
        record.cells.push_back(Field());
        if (i_ < text_.size() && text_[i_] == ',') {
          ++i_;
          continue;
        }
        break;
      }
      if (i_ < text_.size()) SkipLineEnd();
      records.push_back(std::move(record));
    }
    return records;
  }

 private:
  bool AtLineEnd() const { return text_[i_] == '\n' || text_[i_] == '\r'; }

  void SkipLineEnd() {
    // CRLF counts as one line break; a lone CR also ends a line.
    if (text_[i_] == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') ++i_;
    ++i_;
    NewLine();
  }

  void NewLine() {
    ++line_;
    lineStart_ = i_;
  }

  size_t Column() const { return i_ - lineStart_ + 1; }

  std::string Field() {
    if (i_ < text_.size() && text_[i_] == '"') return Quoted();
    std::string cell;
    while (i_ < text_.size() && text_[i_] != ',' && !AtLineEnd()) {
      if (text_[i_] == '"') throw CsvError(line_, Column(), "quote inside a field that does not start with one");
      cell.push_back(text_[i_++]);
    }
    return cell;
  }

  std::string Quoted() {
    // Saved because an unclosed quote is noticed only at the end of the text, far from its cause.
    const size_t openLine = line_, openColumn = Column();
    ++i_;
    std::string cell;
    for (;;) {
      if (i_ >= text_.size()) throw CsvError(openLine, openColumn, "quoted field is never closed");
      const char c = text_[i_++];
      if (c == '"') {
        if (i_ < text_.size() && text_[i_] == '"') {
          cell.push_back('"');
          ++i_;
          continue;
        }
        if (i_ < text_.size() && text_[i_] != ',' && !AtLineEnd())
          throw CsvError(line_, Column(), "unexpected character after a closing quote");
        return cell;
      }
      cell.push_back(c);
      // Only LF counts here, so a quoted CRLF adds one line; both bytes stay in the cell.
      if (c == '\n') NewLine();
    }
  }

  std::string_view text_;
  size_t i_ = 0;
  size_t line_ = 1;
  size_t lineStart_ = 0;
};

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text) { return Parser(text).Run(); }
