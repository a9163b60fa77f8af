#pragma once
// The platform log: information, warning and error lines (debug for developer noise).
// Game code logs through these functions only; the sink is spdlog on stderr (or the one
// a platform installs), and a file in the data folder once KeepFile names one. Every
// line is written through Escape, so text from outside (a server's answer, a file's
// bytes, a library's error that echoes them) cannot forge a line or reach the terminal
// as a command.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RotatingFile.h"

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view text);

// `text` as one line of plain, well-formed UTF-8: control bytes and DEL become \n, \r,
// \t or \xNN, bytes that are not UTF-8 become \xNN, and the C1 controls (U+0080 to
// U+009F, which terminals may obey) become \u0080 to \u009F. Everything else,
// backslashes included, is kept, so escaping twice changes nothing more.
std::string Escape(std::string_view text);

inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// A line at this level would be written or captured. Formatting is skipped otherwise,
// so debug lines in busy paths cost nothing in a normal run.
bool Wanted(Level level);

template <class... Args>
void Format(Level level, fmt::format_string<Args...> f, Args&&... args) {
  if (Wanted(level)) Write(level, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) { Format(Level::Debug, f, std::forward<Args>(args)...); }
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) { Format(Level::Info, f, std::forward<Args>(args)...); }
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) { Format(Level::Warning, f, std::forward<Args>(args)...); }
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) { Format(Level::Error, f, std::forward<Args>(args)...); }

// Lowest level written to stderr (default Info; Debug with --verbose).
void SetMinimumLevel(Level level);

// Also writes every line, with its local time, to `file`, which rotates at a size
// (RotatingFile). An empty path stops. A file that cannot be written is reported once
// on stderr; lines then reach stderr only, and later lines try the file again.
void KeepFile(const std::filesystem::path& file, RotatingFileLimits limits = {});

// Where lines go instead of stderr (a browser's console, which shows each level its
// own way); nullptr restores stderr.
using Sink = void (*)(Level level, std::string_view text);
void SetSink(Sink sink);

struct Entry {
  Level level;
  std::string text;
};

// Records every line written while it lives (lines still reach stderr when
// `echo` is true). Tests use it to check exact log texts. Captures nest.
class Capture {
 public:
  explicit Capture(bool echo = false);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Contains(Level level, std::string_view text) const;  // a line equal to text
  bool ContainsSubstring(std::string_view text) const;
  size_t Count(Level level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> entries_;
  bool echo_;
  Capture* outer_;
};

}  // namespace engine::log
