#include "engine/platform/Log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

namespace engine::log {
namespace {

Capture* g_capture = nullptr;
Level g_minimum = Level::Info;
Sink g_sink = nullptr;

class RotatingFileSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  RotatingFileSink(const std::filesystem::path& file, RotatingFileLimits limits) : file_(file, limits) {}

 private:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    if (file_.Append({line.data(), line.size()}) || reported_) return;
    reported_ = true;
    // Not through the logger: this sink is one of its own.
    std::fprintf(stderr, "[error] log: %s (lines reach stderr only until it can be written)\n", file_.error().c_str());
  }
  void flush_() override {}

  RotatingFile file_;
  bool reported_ = false;
};

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_st("cannon-climb");
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void SetMinimumLevel(Level level) { g_minimum = level; }
void SetSink(Sink sink) { g_sink = sink; }

void KeepFile(const std::filesystem::path& file, RotatingFileLimits limits) {
  static std::shared_ptr<RotatingFileSink> kept;
  auto& sinks = Logger().sinks();
  if (kept) sinks.erase(std::remove(sinks.begin(), sinks.end(), kept), sinks.end());
  kept.reset();
  if (file.empty()) return;
  kept = std::make_shared<RotatingFileSink>(file, limits);
  kept->set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
  sinks.push_back(kept);
}

bool Wanted(Level level) { return g_capture != nullptr || level >= g_minimum; }

void Write(Level level, std::string_view text) {
  bool echo = true;
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(text)});
    echo = g_capture->echo_;
  }
  if (!echo || level < g_minimum) return;
  if (g_sink) g_sink(level, text);
  else Logger().log(ToSpd(level), "{}", text);
}

Capture::Capture(bool echo) : echo_(echo), outer_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = outer_; }

bool Capture::Contains(Level level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool Capture::ContainsSubstring(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

size_t Capture::Count(Level level) const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

}  // namespace engine::log
