/*
 * Keeps the settings in an in-memory map and mirrors changes to localStorage through the
 * JavaScript functions declared below. During open, stored items come in through cc_storage_loaded
 * and fill the map; reads are then answered from the map alone. A change goes to the map first and
 * then to the browser, and keys the browser refuses wait in pending_ until Flush gets them
 * through. Close makes one last attempt, after which changes are ignored but reads still work.
 */
#include "engine/storage/web/LocalStorageSettingsStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <set>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingText.h"

namespace engine {
class LocalStorageSettingsStore;
}

// storage.js. Writes return "" on success, else the browser's reason.
extern "C" {
int cc_storage_open(engine::LocalStorageSettingsStore* store, const char* prefix, int prefixLength);
char* cc_storage_write(const char* key, int keyLength, const char* value, int valueLength);
void cc_storage_remove(const char* key, int keyLength);
void cc_storage_close(engine::LocalStorageSettingsStore* store);
}

namespace engine {

class LocalStorageSettingsStore final : public SettingsStore {
 public:
  explicit LocalStorageSettingsStore(std::string prefix) : prefix_(std::move(prefix)) {}
  ~LocalStorageSettingsStore() override { Close(); }

  bool Open() { return cc_storage_open(this, prefix_.data(), static_cast<int>(prefix_.size())) != 0; }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void SetInt(std::string_view key, int32_t value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  std::optional<int32_t> GetInt(std::string_view key) const override { return Find<int32_t>(key); }
  std::optional<float> GetFloat(std::string_view key) const override { return Find<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return Find<std::string>(key); }
  void DeleteKey(std::string_view key) override {
    if (closed_) return;
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // A deleted key has nothing left to retry, so it must not hold up later writes as pending.
    if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    const std::string item = prefix_ + std::string(key);
    cc_storage_remove(item.data(), static_cast<int>(item.size()));
  }
  void Close() override {
    // The destructor calls Close too, so an explicit Close must turn the second call into a no-op.
    if (closed_) return;
    Flush();
    cc_storage_close(this);
    closed_ = true;
  }

  using SettingsStore::GetFloat;
  using SettingsStore::GetInt;
  using SettingsStore::GetString;

  // Tries the writes the browser refused earlier again.
  void Flush() {
    // Put calls this on every change; returning here keeps the message below to real recoveries.
    if (pending_.empty()) return;
    // With A, B and C pending, if A is kept and B refused, B and C stay queued and warned_ stays
    // true.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (!Write(*it)) return;  // still refused: the rest would be too
      it = pending_.erase(it);
    }
    log::Info("settings: the browser keeps the settings again");
    warned_ = false;
  }

  // An item read at open; one that does not parse is skipped with a warning.
  void Loaded(std::string_view item, std::string_view text) {
    // The item must begin with the prefix: "cannon-climb/Gold" loses 13 characters and becomes
    // "Gold".
    const std::string_view key = item.substr(prefix_.size());
    if (auto value = ParseSetting(text)) {
      values_.insert_or_assign(std::string(key), std::move(*value));
    } else {
      log::Warning("settings: localStorage item {} holds \"{}\", not a setting; it is ignored", item, text.substr(0, 40));
    }
  }

 private:
  using Value = SettingValue;

  template <class T>
  std::optional<T> Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Types are not converted: a key holding the int 120 gives nullopt to GetFloat, although
    // HasKey is true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }

  void Put(std::string_view key, Value value) {
    if (closed_) return;
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), std::move(value)).first;
    else it->second = std::move(value);
    Flush();
    // If older keys are still refused after the flush, this one is queued without another attempt.
    // Only the key is queued, so a later retry writes the newest value.
    if (!pending_.empty() || !Write(it->first)) pending_.insert(it->first);
  }

  // True when the browser kept it.
  bool Write(const std::string& key) {
    auto it = values_.find(key);
    // A key without a value has nothing to write; reporting success lets Flush drop it.
    if (it == values_.end()) return true;
    const std::string item = prefix_ + key, text = EncodeSetting(it->second);
    char* refusal = cc_storage_write(item.data(), static_cast<int>(item.size()), text.data(), static_cast<int>(text.size()));
    if (!refusal) return true;
    if (!warned_) log::Warning("settings: the browser refused to keep {} ({}); progress lives only until the page closes", item, refusal);
    warned_ = true;
    // The refusal text belongs to this side once returned, and is freed after the log line has
    // used it.
    std::free(refusal);
    return false;
  }

  std::string prefix_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;  // written here, refused by the browser
  bool warned_ = false;
  bool closed_ = false;
};

}  // namespace engine

extern "C" {
// Called from JavaScript only, so KEEPALIVE stops the linker from removing it.
EMSCRIPTEN_KEEPALIVE void cc_storage_loaded(engine::LocalStorageSettingsStore* store, const char* item, int itemLength,
                                            const char* text, int textLength) {
  store->Loaded({item, static_cast<size_t>(itemLength)}, {text, static_cast<size_t>(textLength)});
}
EMSCRIPTEN_KEEPALIVE void cc_storage_flush(engine::LocalStorageSettingsStore* store) { store->Flush(); }
}

namespace engine {

std::unique_ptr<SettingsStore> OpenLocalStorageSettings(const std::string& prefix) {
  // JavaScript receives the store's address in Open, so the object lives on the heap and stays put
  // when the pointer is returned.
  auto store = std::make_unique<LocalStorageSettingsStore>(prefix);
  if (store->Open()) return store;
  log::Warning("settings: this browser does not allow localStorage; progress lives only until the page closes");
  return std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
