/*
 * Writes analytics points to a file as one JSON object per line. Both LogEvent forms build an
 * ordered object, so the keys keep the order given, and pass it through Line to Append, which
 * opens the file at the first point and keeps it open.
 */
#include "engine/platform/desktop/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

int64_t UnixSeconds() { return (SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond; }

std::string Line(const nlohmann::ordered_json& j) {
  // An indent of -1 keeps the object on one line, and JSON escapes newlines inside strings, so the
  // added one is the only line break.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : path_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::LogEvent(const std::string& key) {
  Append(Line({{"t", UnixSeconds()}, {"key", key}}));
}

void JsonLinesAnalytics::LogEvent(const std::string& key, const std::string& value) {
  Append(Line({{"t", UnixSeconds()}, {"key", key}, {"value", value}}));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (!file_) file_ = std::fopen(path_.c_str(), "ab");
  const bool ok = file_ && std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
  if (ok) return;
  // Saved at once, since fclose and the logging may change errno.
  const int error = errno;
  if (file_) {
    std::fclose(file_);
    // Null makes the next point open the file afresh.
    file_ = nullptr;
  }
  if (reported_) return;
  reported_ = true;
  log::Error("analytics: cannot write {}: {} (points are dropped until it can be written)", path_.string(),
             std::strerror(error));
}

}  // namespace engine
