/*
 * Turns resource paths without extensions into decoded assets or raw bytes, working from one store
 * that holds the root folder, loaders, cache and counters. LoadAny is the centre: it searches the
 * cache, checks the path, finds the file by trying extensions, runs the loader and caches the
 * outcome, null included. An asynchronous load ends in that same call, so both kinds share
 * results. Raw files have an extension list of their own and bypass the cache and counters.
 */
#include "engine/assets/Assets.h"

#include <fmt/format.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRunner.h"

namespace engine {
namespace {

// Transparent, so the cache can be searched with a string_view without building a std::string for
// each lookup.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct LoaderEntry {
  std::string extension;
  Assets::Loader load;
};

struct AssetStore {
  std::filesystem::path root = CC_ASSETS_DIR;
  std::vector<LoaderEntry> loaders;
  std::vector<std::string> rawExtensions{".bytes"};
  // nullptr marks a path that has no file or whose file failed to load.
  std::unordered_map<std::string, std::shared_ptr<Asset>, StringHash, std::equal_to<>> cache;
  AssetStats stats;
};

AssetStore& Store() {
  static AssetStore store;
  // Loaders stay: they are registrations, made once as the program starts.
  [[maybe_unused]] static const bool enrolled = EnrolReset([] {
    Assets::SetRoot(CC_ASSETS_DIR);
    Assets::ClearCache();
  });
  return store;
}

// Finds the file by trying `extensions` in order; returns the extension's index too.
// Whatever is there counts as found, so something that is not a regular file (a FIFO,
// a folder) is reported by its loader, naming it, rather than taken for a missing asset.
std::optional<std::pair<std::filesystem::path, size_t>> FindWith(std::string_view path, size_t count,
                                                                   const std::string& (*ext)(size_t)) {
  const AssetStore& s = Store();
  for (size_t i = 0; i < count; ++i) {
    // Appended as text: replace_extension would turn "map.v2" into "map.png" instead of
    // "map.v2.png".
    std::filesystem::path file = s.root / (std::string(path) + ext(i));
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return std::make_pair(std::move(file), i);
  }
  return std::nullopt;
}

const std::string& LoaderExtension(size_t i) { return Store().loaders[i].extension; }
const std::string& RawExtension(size_t i) { return Store().rawExtensions[i]; }

bool CheckPath(std::string_view path) {
  if (auto problem = Assets::PathProblem(path)) {
    log::Error("Asset path '{}': {}", path, *problem);
    return false;
  }
  return true;
}

// Takes the shared_ptr by value so the coroutine's own copy keeps the state alive between frames,
// even when every handle has been dropped.
Task RunAsyncLoad(std::shared_ptr<AssetLoadState> state) {
  // Half-way on the next frame, loaded on the one after, so a loading bar moves.
  co_await NextFrame{};
  state->progress = 0.5f;
  co_await NextFrame{};
  // The file is read and decoded here in one go, unless the path was cached while this task
  // waited.
  state->asset = Assets::LoadAny(state->path);
  state->progress = 1.0f;
  state->done = true;
}

}  // namespace

// Replacing or adding a loader leaves the cache alone: a path already cached, even as a miss,
// keeps its old result until ClearCache.
void Assets::RegisterLoader(std::string extension, Loader loader) {
  for (auto& l : Store().loaders) {
    if (l.extension == extension) {
      l.load = std::move(loader);
      return;
    }
  }
  Store().loaders.push_back({std::move(extension), std::move(loader)});
}

void Assets::RegisterRawExtension(std::string extension) {
  for (const auto& e : Store().rawExtensions)
    if (e == extension) return;
  Store().rawExtensions.push_back(std::move(extension));
}

void Assets::SetRoot(std::filesystem::path root) {
  Store().root = std::move(root);
  ClearCache();
}

const std::filesystem::path& Assets::Root() { return Store().root; }

std::optional<std::string> Assets::PathProblem(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.front() == '/') return "absolute paths are not allowed";
  if (path.find('\\') != std::string_view::npos) return "backslashes are not allowed (use '/')";
  if (path.find('\0') != std::string_view::npos) return "NUL characters are not allowed";
  size_t begin = 0;
  // Checks one segment per turn. For "a//b" the first turn sees "a", then begin and end are both
  // 2, so the segment is empty and the path is refused. A trailing slash fails too: begin then
  // equals the length, where substr still gives an empty view.
  while (true) {
    const size_t end = path.find('/', begin);
    const std::string_view segment = path.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (segment.empty()) return "empty path segment";
    if (segment == "." || segment == "..") return fmt::format("'{}' segments are not allowed", segment);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Assets::Find(std::string_view path) {
  if (PathProblem(path)) return std::nullopt;
  auto found = FindWith(path, Store().loaders.size(), &LoaderExtension);
  if (!found) return std::nullopt;
  return std::move(found->first);
}

std::shared_ptr<Asset> Assets::LoadAny(std::string_view path) {
  AssetStore& s = Store();
  // Searched before the path is checked, since only paths that passed the check are ever stored. A
  // hit may be nullptr, a remembered failure. Refused paths are not stored, so they are logged
  // again on each call.
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  if (!CheckPath(path)) return nullptr;
  std::shared_ptr<Asset> asset;
  if (auto found = FindWith(path, s.loaders.size(), &LoaderExtension)) {
    ++s.stats.loads;
    const std::string assetPath(path);
    const std::string name = assetPath + s.loaders[found->second].extension;
    // Copied: a loader may register other loaders while it runs.
    const Loader load = s.loaders[found->second].load;
    try {
      asset = load(found->first, assetPath);
      if (!asset) log::Error("{}: could not be loaded", name);
    } catch (const std::exception& e) {
      log::Error("{}: {}", name, e.what());
    }
    if (asset) asset->SetAssetPath(assetPath);
  } else {
    ++s.stats.misses;
  }
  // Stores nullptr as well, so a file that failed to load is neither tried nor logged again until
  // the cache is cleared.
  s.cache.emplace(std::string(path), asset);
  return asset;
}

std::shared_ptr<AssetLoadState> Assets::StartAsync(std::string_view path) {
  auto state = std::make_shared<AssetLoadState>();
  state->path = std::string(path);
  TaskRunner* runner = CurrentTaskRunner();
  if (!runner) {
    // With no runner to resume a task, the load completes before the handle is returned, already
    // done.
    state->asset = LoadAny(path);
    state->progress = 1.0f;
    state->done = true;
    return state;
  }
  runner->Start(RunAsyncLoad(state));
  return state;
}

// A missing file gives nullopt silently, so callers can probe for optional files; a bad path or a
// failed read is logged.
std::optional<std::vector<uint8_t>> Assets::LoadRaw(std::string_view path) {
  if (!CheckPath(path)) return std::nullopt;
  auto found = FindWith(path, Store().rawExtensions.size(), &RawExtension);
  if (!found) return std::nullopt;
  std::vector<uint8_t> bytes;
  std::string error;
  if (ReadRegularFile(found->first, bytes, error)) return bytes;
  log::Error("{}{}: {}", path, Store().rawExtensions[found->second], error);
  return std::nullopt;
}

void Assets::ClearCache() {
  Store().cache.clear();
  Store().stats = {};
}

AssetStats Assets::Stats() { return Store().stats; }

// CC_DATA_DIR wins without a look for Scenes, and an empty value counts as unset. Otherwise, from
// /a/b/c/d/e the folders tried are e, d, c and b, each with its share folder before its assets
// folder. The walk ends early at the filesystem root, which is its own parent, or when a relative
// path runs out.
std::filesystem::path Assets::FindRoot(const std::filesystem::path& programDir, std::string_view app) {
  if (const char* dir = std::getenv("CC_DATA_DIR"); dir && *dir) return dir;
  std::error_code error;
  std::filesystem::path folder = programDir;
  for (int up = 0; up <= 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
    for (const std::filesystem::path& candidate : {folder / "share" / std::string(app), folder / "assets"})
      if (std::filesystem::is_directory(candidate / "Scenes", error)) return candidate;
    if (folder == folder.parent_path()) break;
  }
  return CC_ASSETS_DIR;
}

}  // namespace engine
