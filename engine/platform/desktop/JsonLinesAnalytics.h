#pragma once
// An analytics sink that appends one JSON object per point to a file:
//   {"t":1766476800,"key":"enterlevel","value":"3"}
// "t" is Unix seconds (UTC) from the installed clock; the one-argument form has no
// "value". Lines are UTF-8 (invalid bytes become U+FFFD) and flushed one by one, so a
// crash loses at most the line being written. A file that cannot be opened or written
// is reported once as an error; points are then dropped (the game goes on) and later
// points try the file again.
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class JsonLinesAnalytics {
 public:
  static constexpr const char* kDefaultFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file);
  ~JsonLinesAnalytics();
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void LogEvent(const std::string& key);
  void LogEvent(const std::string& key, const std::string& value);

  const std::filesystem::path& file() const { return path_; }

 private:
  void Append(const std::string& line);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool reported_ = false;
};

}  // namespace engine
