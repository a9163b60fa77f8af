#pragma once
// The browser's save: the whole save is one localStorage item named after the program's
// data folder (AppOptions::dataFolder), a line a setting in SettingText's form
// ("Gold\ti:120"), written through on every call, so a write is kept when the call
// returns as on the desktop, and either all of a change is kept or none of it: a
// storage that refuses (full, or forbidden) leaves the last save it took as it was. The
// refused change is kept in memory, said once in the log and counted by lostWrites()
// (the game tells the player), and tried again on the next write, when the page is
// hidden and on `pagehide`. Values are read once, at open.
//
// Saves written one item a key ("<data folder>/Gold" = "i:120") by earlier versions are
// read when there is no save item, and removed once the save item holds them.
#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace engine {

// Never null: without localStorage (blocked by the browser) the settings live in
// memory for this visit, one log line says so, and every write counts as lost.
std::unique_ptr<SettingsStore> OpenLocalStorageSettings(const std::string& item);

}  // namespace engine
