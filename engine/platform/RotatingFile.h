#pragma once
// A file that grows a line at a time and is kept to a size, for the log and the
// analytics file of a long-lived install. When a line would take the file past
// `maxBytes`, the file becomes "<file>.1", older copies move up ("<file>.1" becomes
// "<file>.2", ...) and the oldest beyond `keptFiles` (counting the live file) is
// dropped: at most keptFiles x maxBytes on disk. A single line longer than maxBytes
// is written whole, alone in a fresh file. Each line is flushed, so a crash loses at
// most the one being written, and a line left cut short (a full disk) is ended before
// the next is added. Only a regular file is opened (a FIFO would block the open).
// Nothing throws: a failed Append returns false with the reason in error(), and the
// next Append opens the file again.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct RotatingFileLimits {
  uintmax_t maxBytes = 1 << 20;
  int keptFiles = 3;  // the live file and two older copies
};

class RotatingFile {
 public:
  using Limits = RotatingFileLimits;

  explicit RotatingFile(std::filesystem::path file, Limits limits = {});
  ~RotatingFile();
  RotatingFile(const RotatingFile&) = delete;
  RotatingFile& operator=(const RotatingFile&) = delete;

  bool Append(std::string_view line);

  const std::filesystem::path& path() const { return path_; }
  // Why the last Append failed, naming the file.
  const std::string& error() const { return error_; }

 private:
  bool Open();
  bool Rotate();
  bool Fail(std::string_view what, const std::string& reason);
  bool Close();  // false when the last bytes could not be written

  std::filesystem::path path_;
  Limits limits_;
  std::FILE* file_ = nullptr;
  uintmax_t size_ = 0;
  std::string error_;
};

}  // namespace engine
