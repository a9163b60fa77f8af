#pragma once
// An analytics sink that appends one JSON object per point to a file:
//   {"t":1766476800,"key":"enterlevel","value":"3"}
// "t" is Unix seconds (UTC) from the installed clock; the one-argument form has no
// "value". Lines are UTF-8 (invalid bytes become U+FFFD) and flushed one by one, so a
// crash loses at most the line being written; the file rotates at a size
// (RotatingFile), so a long-lived install keeps a few MiB of points at most. A file
// that cannot be opened or written is reported once as an error; points are then
// dropped (the game goes on) and later points try the file again.
#include <filesystem>
#include <string>

#include "engine/platform/RotatingFile.h"

namespace engine {

class JsonLinesAnalytics {
 public:
  static constexpr const char* kDefaultFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file, RotatingFileLimits limits = {});

  void LogEvent(const std::string& key);
  void LogEvent(const std::string& key, const std::string& value);

  const std::filesystem::path& file() const { return file_.path(); }
  // Points that could not be written (the first failure was logged).
  int dropped() const { return dropped_; }

 private:
  void Append(const std::string& line);

  RotatingFile file_;
  bool reported_ = false;
  int dropped_ = 0;
};

}  // namespace engine
