#pragma once
// Opening by name only what is a regular file. The game reads and writes files whose
// names come from outside (the command line, the data folder, the asset folder), and
// anything else there would hang or flood it: an open of a FIFO blocks until someone
// opens its other end, and a device such as /dev/zero never ends. So each open here
// looks before it opens, opens without blocking, and checks what it opened; anything
// but a regular file is an error that says what was found ("it is a FIFO, not a regular
// file"); other errors are the system's ("Permission denied"). Errors never name the
// file: callers put its name in front.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

constexpr uintmax_t kAnySize = std::numeric_limits<uintmax_t>::max();

// Reads the whole of `file` into `out` (a string or bytes). False with `error` set when
// it is not a regular file, cannot be opened or read, or holds more than `maxBytes`
// (then it is not read at all).
bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error,
                     uintmax_t maxBytes = kAnySize);
bool ReadRegularFile(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                     uintmax_t maxBytes = kAnySize);

// Opens `file` for writing, creating it when it is absent: appending to what it holds,
// or replacing it (emptied only once it is known to be a regular file). nullptr with
// `error` set otherwise. With `readable` the stream may also read back (for appends
// that look at the last byte); a file the user made write-only then opens write-only.
enum class WriteMode { Append, Replace };
std::FILE* OpenRegularFileForWriting(const std::filesystem::path& file, WriteMode mode, std::string& error,
                                     bool readable = false);

// What a path holds when it is there and not a regular file ("a FIFO", "a directory",
// ...); empty when it is a regular file, absent or cannot be looked at.
std::string NotARegularFile(const std::filesystem::path& file);

}  // namespace engine
