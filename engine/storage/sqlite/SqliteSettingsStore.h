#pragma once
// The save file: settings in one SQLite table (layout in docs/save-format.md).
#include <filesystem>
#include <memory>

#include "engine/storage/SettingsStore.h"

namespace engine {

// The most bytes one setting (its key and value together) may hold. The game's own are
// a few dozen; a larger value found in a file is damage of that key and reads as absent,
// without being loaded, and a larger write is refused and counted lost.
constexpr int kMaxSettingBytes = 64 * 1024;

// Opens or creates the save file. A damaged file is moved aside to
// "<file>.damaged-<UTC time>" and a fresh one created; when no file can be used at
// all the settings live in memory for this run. Either way one log line says so,
// and the result is never null.
std::unique_ptr<SettingsStore> OpenSqliteSettings(const std::filesystem::path& file);

// The name a damaged save is moved to: "<file>.damaged-YYYYMMDDTHHMMSSZ" from the
// installed clock, with "-2", "-3"... added when that name is taken.
std::filesystem::path DamagedSavePath(const std::filesystem::path& file);

}  // namespace engine
