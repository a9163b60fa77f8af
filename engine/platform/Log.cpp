#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

Capture* g_capture = nullptr;
Level g_minimum = Level::Info;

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

bool Wanted(Level level) { return g_capture != nullptr || level >= g_minimum; }

void Write(Level level, std::string_view text) {
  bool echo = true;
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(text)});
    echo = g_capture->echo_;
  }
  if (echo && level >= g_minimum) Logger().log(ToSpd(level), "{}", text);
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
