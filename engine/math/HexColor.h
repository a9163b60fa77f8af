#pragma once
// Colours written as hexadecimal text: "RRGGBB" or "RRGGBBAA", no prefix.
#include <optional>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour, or nullopt when the text is not six or eight hex digits. Alpha is 1
// when absent.
inline std::optional<Color> ParseHexColor(std::string_view s) {
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine
