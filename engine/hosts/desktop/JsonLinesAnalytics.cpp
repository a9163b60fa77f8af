/*
 * Each point becomes one line of JSON and goes to the rotating file through Append, which alone
 * handles failure.
 */
#include "engine/hosts/desktop/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

int64_t UnixSeconds() { return (SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond; }

std::string Line(const nlohmann::ordered_json& j) {
  // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped, so
  // one line stays one point.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, RotatingFileLimits limits)
    : file_(std::move(file), limits) {}

void JsonLinesAnalytics::LogEvent(const std::string& key) {
  Append(Line({{"t", UnixSeconds()}, {"key", key}}));
}

void JsonLinesAnalytics::LogEvent(const std::string& key, const std::string& value) {
  Append(Line({{"t", UnixSeconds()}, {"key", key}, {"value", value}}));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (file_.Append(line)) return;
  ++dropped_;
  if (reported_) return;
  // Never cleared, so later failures only raise the count.
  reported_ = true;
  log::Error("analytics: {} (points are dropped until it can be written)", file_.error());
}

}  // namespace engine
