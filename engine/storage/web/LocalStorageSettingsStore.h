#pragma once
// The browser's save: every setting is one localStorage item under the program's
// prefix ("<data folder>/Gold" = "i:120"; "f:" floats, "s:" UTF-8 text), written through on
// every call, so a write is kept when the call returns as on the desktop. Values are
// read once, at open. A write the browser refuses (storage full, or forbidden) keeps
// the value in memory, says so once in the log, and is tried again on the next write,
// when the page is hidden and on `pagehide`.
#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace engine {

// Never null: without localStorage (blocked by the browser) the settings live in
// memory for this visit, and one log line says so.
std::unique_ptr<SettingsStore> OpenLocalStorageSettings(const std::string& prefix);

}  // namespace engine
