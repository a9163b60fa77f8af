#pragma once
// The one door to analytics (and, later, rewarded videos). Logging a point never
// fails the caller: errors are logged and swallowed.
#include <string>
#include <vector>

// The game's analytics points; each value is the constant's own name.
struct PointName {
  static constexpr const char* entergametotal = "entergametotal";
  static constexpr const char* entermission = "entermission";
  static constexpr const char* enterEndless = "enterEndless";
  static constexpr const char* skinunlock = "skinunlock";
  static constexpr const char* enterlevel = "enterlevel";
  static constexpr const char* completeLevel = "completeLevel";
  static constexpr const char* faildLevel = "faildLevel";
};

// One named value of an analytics point.
class LogEventParams {
 public:
  LogEventParams(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
  std::string Key;
  std::string Value;
};

class SDKManager {
 public:
  // `value` empty for none.
  static void LogEvent(const std::string& pointName, const std::string& value);
  // The values folded into one text: "Param-1: Key = a,Value = 1Param-2: ...".
  static void LogEvent(const std::string& pointName, const std::vector<LogEventParams>& value);
};
