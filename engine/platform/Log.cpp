/*
 * Turns each log line into plain text and hands it to whoever listens. Write escapes the line,
 * records it in the innermost live Capture, then, if that capture echoes and the level is high
 * enough, passes it to the installed sink function or else to the spdlog logger, which KeepFile
 * may have given a file as well. The capture pointer, minimum level and sink are plain globals
 * with no locking.
 */
#include "engine/platform/Log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/Utf8.h"

namespace engine::log {
namespace {

Capture* g_capture = nullptr;
Level g_minimum = Level::Info;
Sink g_sink = nullptr;

// The null mutex makes the base class's locking a no-op, so this sink relies on its callers not
// logging from two threads at once.
class RotatingFileSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  RotatingFileSink(const std::filesystem::path& file, RotatingFileLimits limits) : file_(file, limits) {}

 private:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    // Append comes first in the condition, so the file is tried again for every line; reported_
    // silences only the message, for as long as this sink lives.
    if (file_.Append({line.data(), line.size()}) || reported_) return;
    reported_ = true;
    // Not through the logger: this sink is one of its own.
    std::fprintf(stderr, "[error] log: %s (lines reach stderr only until it can be written)\n", file_.error().c_str());
  }
  // Nothing is left to flush, since RotatingFile flushes after each line.
  void flush_() override {}

  RotatingFile file_;
  bool reported_ = false;
};

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_st("log");
    l->set_pattern("[%l] %v");
    // The logger lets every level through because Write has already filtered by g_minimum.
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

// U+0080 to U+009F: well-formed, but terminals may take them as commands.
bool IsC1Control(const uint8_t* p, size_t available) {
  // The bytes C2 85 (U+0085) match, while C2 A0 (U+00A0) is past the range and is not escaped
  // here.
  return available > 1 && p[0] == 0xC2 && p[1] >= 0x80 && p[1] < 0xA0;
}

// Bytes of the sequence at p[0] when it is kept as it is, 0 when it is escaped.
size_t PlainLength(const uint8_t* p, size_t available) {
  if (p[0] < 0x80) return p[0] >= 0x20 && p[0] != 0x7f ? 1 : 0;
  return IsC1Control(p, available) ? 0 : utf8::SequenceLength(p, available);
}

bool IsPlain(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t i = 0, n = 0; i < text.size(); i += n)
    if ((n = PlainLength(p + i, text.size() - i)) == 0) return false;
  return true;
}

// Appends the escape of the sequence at p[0]; returns the bytes it stands for.
size_t AppendEscape(std::string& out, const uint8_t* p, size_t available) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [&out](uint8_t b) {
    out += kHex[b >> 4];
    out += kHex[b & 0xf];
  };
  switch (p[0]) {
    case '\n': out += "\\n"; return 1;
    case '\r': out += "\\r"; return 1;
    case '\t': out += "\\t"; return 1;
    default: break;
  }
  if (IsC1Control(p, available)) {
    out += "\\u00";
    hex(p[1]);
    return 2;
  }
  out += "\\x";
  hex(p[0]);
  return 1;
}

}  // namespace

std::string Escape(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  std::string out;
  out.reserve(text.size());
  // Each pass consumes at least one byte, so the loop ends even on malformed input.
  for (size_t i = 0; i < text.size();) {
    if (const size_t plain = PlainLength(p + i, text.size() - i)) {
      out.append(text.data() + i, plain);
      i += plain;
    } else {
      i += AppendEscape(out, p + i, text.size() - i);
    }
  }
  return out;
}

void SetMinimumLevel(Level level) { g_minimum = level; }
void SetSink(Sink sink) { g_sink = sink; }

void KeepFile(const std::filesystem::path& file, RotatingFileLimits limits) {
  static std::shared_ptr<RotatingFileSink> kept;
  auto& sinks = Logger().sinks();
  // The old file sink leaves the logger before a new one joins, so a second call switches files
  // instead of writing to both.
  if (kept) sinks.erase(std::remove(sinks.begin(), sinks.end(), kept), sinks.end());
  kept.reset();
  if (file.empty()) return;
  kept = std::make_shared<RotatingFileSink>(file, limits);
  kept->set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
  sinks.push_back(kept);
}

// A live capture wants every level, even those below the minimum, so their text has to be
// formatted too.
bool Wanted(Level level) { return g_capture != nullptr || level >= g_minimum; }

void Write(Level level, std::string_view raw) {
  // Most lines need no escape; only those that do pay for a copy.
  std::string escaped;
  // The view may point into `escaped`, which is therefore declared outside the branch to outlive
  // every use below.
  std::string_view text = raw;
  if (!IsPlain(raw)) text = escaped = Escape(raw);
  bool echo = true;
  if (g_capture) {
    // Recorded before the level check, so a test sees debug lines that would not be printed.
    g_capture->entries_.push_back({level, std::string(text)});
    echo = g_capture->echo_;
  }
  if (!echo || level < g_minimum) return;
  // An installed sink replaces the logger altogether, so a file set by KeepFile gets nothing
  // meanwhile. The line goes to the logger as an argument, not as the format, so braces in it stay
  // literal.
  if (g_sink) g_sink(level, text);
  else Logger().log(ToSpd(level), "{}", text);
}

// Each capture remembers the one it covers and restores it on destruction, so captures must end in
// the reverse order of their creation. Only the innermost records.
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
