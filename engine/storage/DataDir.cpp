/*
 * Picks the directory for saves from an override, the environment or the user database, and
 * creates it only in ResolveDataDir.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  // XDG asks that relative values be ignored.
  if (v == nullptr || *v == '\0' || v[0] != '/') return std::nullopt;
  return std::filesystem::path(v);
}

// Tries HOME, then the password database entry of the real user id, then the working directory,
// and "." if even that cannot be read. Only absolute paths are taken from the first two.
std::filesystem::path HomeDir() {
  if (auto home = AbsoluteEnv("HOME")) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
    return pw->pw_dir;
  }
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : cwd;
}

}  // namespace

std::filesystem::path DefaultDataDir(const std::string& folder) {
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / folder;
  return HomeDir() / ".local" / "share" / folder;
}

// An empty override counts as none, while a relative one is used as it is, against the working
// directory. The path is returned even when creating it failed.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& overrideDir, const std::string& folder) {
  std::filesystem::path dir =
      overrideDir && !overrideDir->empty() ? std::filesystem::path(*overrideDir) : DefaultDataDir(folder);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) log::Error("Cannot create data directory {} ({})", dir.string(), ec.message());
  return dir;
}

}  // namespace engine
