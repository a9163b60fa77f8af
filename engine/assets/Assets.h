#pragma once
// The asset loader. A resource path is "Folder/Name" without extension
// ("Texture/UI/btn", "Rush_map/1_map12"); the file is found under the root folder by
// trying the registered extensions in the order they were registered, and the loader
// registered for that extension decodes it. Results are cached by resource path for the
// rest of the run, misses included, so a missing asset costs one lookup.
//
// Modules register their loaders once at start-up:
//
//   Assets::RegisterLoader(".png", [](const std::filesystem::path& file, const std::string& path) {
//     return std::make_shared<Texture>(DecodePng(file));   // may throw AssetError
//   });
//
// ".bytes" (raw bytes) is built in; the scene module registers ".json" (templates and
// scenes, RegisterSceneAssetLoaders).
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A file that exists but cannot be decoded. The message should say what is wrong; the
// loader logs it behind the file's name.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// State of one asynchronous load, shared between the loader's task and the handles.
struct AssetLoadState {
  std::string path;
  float progress = 0;
  bool done = false;
  std::shared_ptr<Asset> asset;
};

// Handle of an asynchronous load. Progress rises from 0 to exactly 1.0, which it
// reaches in the frame the load completes; the result is typed like Load<T>.
template <class T = Asset>
class AssetRequest {
 public:
  AssetRequest() = default;
  explicit AssetRequest(std::shared_ptr<AssetLoadState> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  float progress() const { return state_ ? state_->progress : 0.0f; }
  bool isDone() const { return state_ && state_->done; }
  std::shared_ptr<T> asset() const { return state_ ? std::dynamic_pointer_cast<T>(state_->asset) : nullptr; }

 private:
  std::shared_ptr<AssetLoadState> state_;
};

struct AssetStats {
  size_t loads = 0;   // files handed to a loader (successful or not)
  size_t misses = 0;  // resource paths with no file
};

class Assets {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& assetPath)>;

  // Registers (or replaces, keeping its place in the search order) the loader for an
  // extension written with its dot: ".png".
  static void RegisterLoader(std::string extension, Loader loader);
  // Files with this extension are found by LoadRaw (".bytes" is registered already).
  static void RegisterRawExtension(std::string extension);

  // The folder resource paths are relative to; CC_ASSETS_DIR unless set. Setting it
  // clears the cache.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The asset root of a program in `programDir`: $CC_DATA_DIR when set; else, from the
  // program's folder up to three levels above it, the first "<folder>/share/<app>" (an
  // installed copy) or "<folder>/assets" (a build) that holds Scenes/; else the root
  // this build was made with. So a build or an installed copy runs from anywhere.
  static std::filesystem::path FindRoot(const std::filesystem::path& programDir, std::string_view app);

  // The asset at `path` when it exists and is a T, else nullptr. Cached.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAny(path));
  }
  static std::shared_ptr<Asset> LoadAny(std::string_view path);

  // Loads over later frames, through a task on the current task runner (at
  // once when there is no engine). Shares the cache with Load.
  template <class T>
  static AssetRequest<T> LoadAsync(std::string_view path) {
    return AssetRequest<T>(StartAsync(path));
  }

  // The bytes of a raw file (table files). Not cached: callers read such files once.
  static std::optional<std::vector<uint8_t>> LoadRaw(std::string_view path);

  // The file a resource path maps to (any registered extension), if it exists.
  static std::optional<std::filesystem::path> Find(std::string_view path);
  // Why a resource path is unacceptable (absolute, "..", ".", backslash, empty
  // segment), or nullopt when it is fine. Paths can never reach outside the root.
  static std::optional<std::string> PathProblem(std::string_view path);

  // Forgets every cached asset and miss (tests, content reload).
  static void ClearCache();
  static AssetStats Stats();

 private:
  static std::shared_ptr<AssetLoadState> StartAsync(std::string_view path);
};

}  // namespace engine
