#include "game/sdk/SDKManager.h"

#include <fmt/format.h>

#include <exception>

#include "engine/platform/Log.h"
#include "game/sdk/UMengSdk.h"

void SDKManager::LogEvent(const std::string& pointName, const std::string& value) {
  try {
    UMengSdk::GetInstance().UMLogEvent(pointName, value);
  } catch (const std::exception& e) {  // no engine to carry the adapter (tools, early start-up)
    engine::log::Error("[SDKManager] analytics point {} dropped: {}", pointName, e.what());
  }
}

void SDKManager::LogEvent(const std::string& pointName, const std::vector<LogEventParams>& value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i)
    text += fmt::format("Param-{}: Key = {},Value = {}", i + 1, value[i].Key, value[i].Value);
  LogEvent(pointName, text);
}
