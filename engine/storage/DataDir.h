#pragma once
// Where saves live. Linux follows the XDG base directories: $XDG_DATA_HOME/<folder>,
// else $HOME/.local/share/<folder>, the folder being the program's own
// (AppOptions::dataFolder).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kSettingsFileName = "settings.db";

// The per-user data directory (not created).
std::filesystem::path DefaultDataDir(const std::string& folder);

// The --data-dir override when given, else DefaultDataDir(folder); the directory is
// created if missing (a failure is logged; opening the save then falls back as usual).
std::filesystem::path ResolveDataDir(const std::optional<std::string>& overrideDir, const std::string& folder);

}  // namespace engine
