/*
 * Opens, reads and creates files by path while refusing anything that is not a regular file. Both
 * readers share ReadAll, and it and the writer get their descriptor from OpenRegular, which does
 * the checking. From there each function owns the descriptor and closes it on failure; a
 * successful writer hands it over to the returned stream.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotRegular(mode_t mode) {
  const std::string kind = KindOf(mode);
  return kind == "not a regular file" ? "it is not a regular file" : "it is " + kind + ", not a regular file";
}

// Looks first, so nothing but a regular file is ever opened (opening some devices does
// something), then opens without blocking and checks what was opened, in case the
// file changed in between. -1 with `error` set.
int OpenRegular(const std::filesystem::path& file, int flags, std::string& error) {
  struct stat st {};
  // A failing stat is not an error yet: the file may be absent and about to be created by O_CREAT,
  // and otherwise open gives the reason.
  if (stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = NotRegular(st.st_mode);
    return -1;
  }
  const int fd = open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  // fstat asks about the descriptor itself, so a path swapped after the first look cannot mislead
  // it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = NotRegular(st.st_mode);
    close(fd);
    return -1;
  }
  // A regular file's reads and writes never wait anyway; without the flag the stream is
  // an ordinary one.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

template <class Bytes>
bool ReadAll(const std::filesystem::path& file, Bytes& out, std::string& error, uintmax_t maxBytes) {
  out.clear();
  const int fd = OpenRegular(file, O_RDONLY, error);
  if (fd < 0) return false;
  struct stat st {};
  fstat(fd, &st);
  // The size is only a first guess for the buffer; the loop below finds the real end.
  const auto size = static_cast<uintmax_t>(st.st_size);
  bool ok = true;
  if (size > maxBytes) {
    error = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may";
    ok = false;
  } else {
    // One read in the common case; a file that grows meanwhile is read on to the limit.
    out.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (ok) {
      // A full buffer does not prove the end of the file, so it grows and reads again until read
      // returns 0. A 10-byte file fills 10 bytes, grows to 4106, reads 0 and is cut back to 10.
      // With a limit of 10 that extra read is also what detects an eleventh byte.
      if (got == out.size()) {
        if (out.size() > maxBytes) break;
        out.resize(out.size() + 4096);
      }
      const ssize_t n = read(fd, out.data() + got, out.size() - got);
      // A signal interrupted the read before any data came; it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        ok = false;
      } else if (n == 0) {
        break;
      } else {
        got += static_cast<size_t>(n);
      }
    }
    out.resize(got);
    if (ok && got > maxBytes) {
      error = "it holds more than the " + std::to_string(maxBytes) + " bytes it may";
      ok = false;
    }
  }
  close(fd);
  // A failed read leaves no partial content behind for the caller.
  if (!ok) out.clear();
  return ok;
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error, uintmax_t maxBytes) {
  return ReadAll(file, out, error, maxBytes);
}

bool ReadRegularFile(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                     uintmax_t maxBytes) {
  return ReadAll(file, out, error, maxBytes);
}

std::FILE* OpenRegularFileForWriting(const std::filesystem::path& file, WriteMode mode, std::string& error,
                                     bool readable) {
  const int append = mode == WriteMode::Append ? O_APPEND : 0;
  int fd = OpenRegular(file, (readable ? O_RDWR : O_WRONLY) | O_CREAT | append, error);
  // The file may permit writing but not reading, so it is tried again write-only, and the stream
  // mode below follows the cleared flag.
  if (fd < 0 && readable && errno == EACCES) {
    readable = false;
    fd = OpenRegular(file, O_WRONLY | O_CREAT | append, error);
  }
  if (fd < 0) return nullptr;
  // Emptied here and not with O_TRUNC, which would act during the open, before the descriptor has
  // been checked.
  if (mode == WriteMode::Replace && ftruncate(fd, 0) != 0) {
    error = std::strerror(errno);
    close(fd);
    return nullptr;
  }
  // fdopen does not truncate for "w", so the mode only has to agree with how the descriptor was
  // opened.
  const char* stdioMode = mode == WriteMode::Replace ? (readable ? "w+b" : "wb") : (readable ? "a+b" : "ab");
  std::FILE* stream = fdopen(fd, stdioMode);
  if (!stream) {
    error = std::strerror(errno);
    close(fd);
  }
  return stream;
}

std::string NotARegularFile(const std::filesystem::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return KindOf(st.st_mode);
}

}  // namespace engine
