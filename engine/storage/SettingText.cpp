/*
 * Converts settings to text and back, singly or as a whole save. Encoding gives each value a type
 * prefix, then escapes key and value so that raw tabs and line breaks serve only as separators.
 * Parsing splits on those separators first and unescapes afterwards; the other order would confuse
 * data with structure.
 */
#include "engine/storage/SettingText.h"

#include <fmt/format.h>

#include "engine/base/Compat.h"

namespace engine {
namespace {

// The number must fill the whole body: "12" parses, but "12x", an empty body or a value out of
// range for T gives nullopt.
template <class T>
std::optional<SettingValue> ParseNumber(std::string_view body) {
  T value{};
  const auto [end, ec] = compat::from_chars(body.data(), body.data() + body.size(), value);
  if (body.empty() || ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return SettingValue(value);
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// nullopt for an escape that is not one of the four.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is rejected.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::string EncodeSetting(const SettingValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return fmt::format("i:{}", *i);
  if (const auto* f = std::get_if<float>(&v)) return fmt::format("f:{}", *f);
  return "s:" + std::get<std::string>(v);
}

// Just the first two characters are examined as the prefix, so "s:" is a valid empty string and
// "s:a:b" holds "a:b".
std::optional<SettingValue> ParseSetting(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string_view body = text.substr(2);
  switch (text[0]) {
    case 'i': return ParseNumber<int32_t>(body);
    case 'f': return ParseNumber<float>(body);
    case 's': return SettingValue(std::string(body));
    default: return std::nullopt;
  }
}

// Key "a" with the integer 5 becomes "a", a tab, "i:5" and a line break; lines follow the map's
// key order.
std::string EncodeSettings(const SettingMap& values) {
  std::string out;
  for (const auto& [key, value] : values) {
    AppendEscaped(out, key);
    out += '\t';
    AppendEscaped(out, EncodeSetting(value));
    out += '\n';
  }
  return out;
}

// Entries already in `values` stay unless a line replaces them. A bad line is skipped and parsing
// goes on.
int ParseSettings(std::string_view text, SettingMap& values,
                  const std::function<void(int line, std::string_view text)>& onBadLine) {
  int bad = 0, number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The final line break leaves no extra line to count, but a blank line in between has no tab
    // and counts as bad.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    const size_t tab = line.find('\t');
    const auto key = tab == std::string_view::npos ? std::nullopt : Unescaped(line.substr(0, tab));
    const auto form = tab == std::string_view::npos ? std::nullopt : Unescaped(line.substr(tab + 1));
    auto value = form ? ParseSetting(*form) : std::nullopt;
    if (!key || key->empty() || !value) {
      ++bad;
      if (onBadLine) onBadLine(number, line);
      continue;
    }
    values.insert_or_assign(std::move(*key), std::move(*value));
  }
  return bad;
}

}  // namespace engine
