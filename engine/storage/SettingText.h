#pragma once
// The text form of one setting in browser storage: "i:<int>", "f:<float>" (the shortest
// text that reads back to the same float) or "s:<UTF-8 text>".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<int32_t, float, std::string>;

std::string EncodeSetting(const SettingValue& value);
// nullopt when the text is not in one of the three forms (or its number does not fit).
std::optional<SettingValue> ParseSetting(std::string_view text);

}  // namespace engine
