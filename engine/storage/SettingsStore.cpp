/*
 * Holds the one settings store in use, creating an in-memory one on first access and enrolling a
 * reset to a fresh one.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/RunWide.h"
#include "engine/storage/MemorySettingsStore.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Installed() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallSettings(nullptr); });
  return store;
}

}  // namespace

SettingsStore& Settings() { return *Installed(); }

void InstallSettings(std::unique_ptr<SettingsStore> store) {
  auto& slot = Installed();
  slot->Close();
  // The slot is never left null, which lets Settings() dereference it unchecked.
  slot = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
