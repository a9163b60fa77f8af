#pragma once
// File permissions as a player meets them, also in a suite run as root (as CI runs it):
// while an AsUnprivileged lives, this thread opens files as "nobody" (setfsuid, which
// also drops root's right to pass over permissions), and `dir` with everything in it is
// handed to nobody first, so the test can still set the modes it needs. Run as anyone
// else, it changes nothing.
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace engine::test {

class AsUnprivileged {
 public:
  static constexpr uid_t kNobody = 65534;

  explicit AsUnprivileged(const std::filesystem::path& dir) : root_(geteuid() == 0) {
    if (!root_) return;
    Chown(dir);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) Chown(entry.path());
    setfsgid(kNobody);
    setfsuid(kNobody);
  }
  ~AsUnprivileged() {
    if (!root_) return;
    setfsuid(0);
    setfsgid(0);
  }
  AsUnprivileged(const AsUnprivileged&) = delete;
  AsUnprivileged& operator=(const AsUnprivileged&) = delete;

 private:
  // A file left as it was makes the test's own checks fail, naming what it could not open.
  static void Chown(const std::filesystem::path& p) { [[maybe_unused]] const int ignored = lchown(p.c_str(), kNobody, kNobody); }
  bool root_;
};

}  // namespace engine::test
