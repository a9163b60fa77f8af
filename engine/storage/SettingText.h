#pragma once
// The text form of one setting in browser storage: "i:<int>", "f:<float>" (the shortest
// text that reads back to the same float) or "s:<UTF-8 text>"; and of a whole save, a
// line a setting: "<key>\t<value's form>", with backslashes, tabs and line breaks in
// keys and values written as \\, \t, \n and \r.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<int32_t, float, std::string>;

std::string EncodeSetting(const SettingValue& value);
// nullopt when the text is not in one of the three forms (or its number does not fit).
std::optional<SettingValue> ParseSetting(std::string_view text);

using SettingMap = std::map<std::string, SettingValue, std::less<>>;
std::string EncodeSettings(const SettingMap& values);
// Every line that reads as a setting goes into `values` (a later line of the same key
// wins); the number of lines that do not, which `onBadLine` gets (1-based, as written).
int ParseSettings(std::string_view text, SettingMap& values,
                  const std::function<void(int line, std::string_view text)>& onBadLine = {});

}  // namespace engine
