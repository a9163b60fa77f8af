/*
 * Appends lines to a file and moves it aside when the next line would make it too large. Append
 * opens the file on demand and rotates before writing; size_ tracks the length without asking the
 * system each time. Failures inside go through Fail, which closes the file, so a null file_ means
 * the next Append starts again with Open.
 */
#include "engine/platform/RotatingFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/RegularFile.h"

namespace engine {

RotatingFile::RotatingFile(std::filesystem::path file, Limits limits) : path_(std::move(file)), limits_(limits) {}

RotatingFile::~RotatingFile() { Close(); }

bool RotatingFile::Append(std::string_view line) {
  if (!file_ && !Open()) return false;
  // With a limit of 100 and 90 bytes held, a 10-byte line still fits and an 11-byte line rotates
  // first. An empty file never rotates, which lets an oversized line through.
  if (size_ > 0 && size_ + line.size() > limits_.maxBytes && !Rotate()) return false;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
    return Fail("write", std::strerror(errno));
  size_ += line.size();
  return true;
}

bool RotatingFile::Open() {
  std::string why;
  file_ = OpenRegularFileForWriting(path_, WriteMode::Append, why, true);
  if (!file_) return Fail("open", why);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path_, error);
  size_ = error ? 0 : size;
  // A line cut short (a full disk, a crash mid-write) is ended before the next one, so
  // the two never run together. A file that cannot be read back is taken as whole.
  char last = '\n';
  if (size_ > 0 && pread(fileno(file_), &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n') {
    if (std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) return Fail("write", std::strerror(errno));
    ++size_;
  }
  return true;
}

bool RotatingFile::Rotate() {
  if (!Close()) return Fail("close", std::strerror(errno));
  std::error_code error;
  const auto copy = [this](int n) { return std::filesystem::path(path_.string() + "." + std::to_string(n)); };
  if (limits_.keptFiles <= 1) {
    std::filesystem::remove(path_, error);
  } else {
    // Runs from the oldest down so no copy is overwritten before it has moved: with keptFiles 3,
    // ".1" replaces ".2", then the live file becomes ".1".
    for (int n = limits_.keptFiles - 1; n >= 1 && !error; --n) {
      const auto from = n == 1 ? path_ : copy(n - 1);
      if (std::filesystem::exists(from, error)) std::filesystem::rename(from, copy(n), error);
    }
  }
  if (error) return Fail("rotate", error.message());
  return Open();
}

bool RotatingFile::Fail(std::string_view what, const std::string& reason) {
  Close();
  error_ = "cannot " + std::string(what) + " " + path_.string() + ": " + reason;
  return false;
}

bool RotatingFile::Close() {
  const bool closed = !file_ || std::fclose(file_) == 0;
  // Cleared even when fclose fails, because the stream is gone either way and must not be closed
  // twice.
  file_ = nullptr;
  return closed;
}

}  // namespace engine
