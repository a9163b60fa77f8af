#pragma once
// Splitting of the list texts in table cells ("3|7", "a,b;c").
#include <string_view>
#include <vector>

// Every piece between separators, empty ones included; at least one piece.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// The non-empty pieces, so doubled or trailing separators are harmless.
inline std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : Split(text, separator))
    if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}
