// Feeds each input as the save file found at start-up: the store opens it, or moves it
// aside and starts fresh, and then reads and writes as the game does. No file may crash
// or hang it, and a write it does not report lost reads back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A folder of this process's own on a memory file system where there is one: SQLite
// syncs at every close, which a disk would make the slowest part of the run.
std::filesystem::path Folder() {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return base / ("cc-fuzz-save-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = Folder();
  const std::filesystem::path file = folder / "settings.db";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::log::Capture quiet;
  auto store = engine::OpenSqliteSettings(file);
  store->HasKey("CurrLevel");
  store->GetInt("CurrLevel");
  store->GetFloat("Volume");
  store->GetString("1.0.3");
  store->SetInt("CurrLevel", 7);
  store->SetString("1.0.3", "1798011936");
  store->DeleteKey("OffLineTimeKey");
  if (store->lostWrites() == 0 && (store->GetInt("CurrLevel") != 7 || store->GetString("1.0.3") != "1798011936"))
    __builtin_trap();
  store->Close();
  return 0;
}
