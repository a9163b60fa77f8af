/*
 * Converts a setting to and from text whose first letter tells its type, so that ParseSetting can
 * restore the same variant alternative.
 */
#include "engine/storage/SettingText.h"

#include <fmt/format.h>

#include "engine/base/Compat.h"

namespace engine {
namespace {

template <class T>
std::optional<SettingValue> ParseNumber(std::string_view body) {
  T value{};
  const auto [end, ec] = compat::from_chars(body.data(), body.data() + body.size(), value);
  // The number must fill the whole body, so "i:12x" and "i:" are both refused.
  if (body.empty() || ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return SettingValue(value);
}

}  // namespace

std::string EncodeSetting(const SettingValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return fmt::format("i:{}", *i);
  if (const auto* f = std::get_if<float>(&v)) return fmt::format("f:{}", *f);
  return "s:" + std::get<std::string>(v);
}

std::optional<SettingValue> ParseSetting(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  // Everything after the first colon is kept as it is: "s:a:b" yields "a:b", and "s:" an empty
  // string.
  const std::string_view body = text.substr(2);
  switch (text[0]) {
    case 'i': return ParseNumber<int32_t>(body);
    case 'f': return ParseNumber<float>(body);
    case 's': return SettingValue(std::string(body));
    default: return std::nullopt;
  }
}

}  // namespace engine
