/*
 * Keeps the settings in a map in memory and mirrors the whole map into one localStorage item.
 * Opening hands the store's pointer to the JavaScript side, which passes stored text back through
 * the exported C functions at the bottom, and these fill the map. Reads then touch only the map,
 * while a change updates the map first and encodes all of it again for one write. A refused write
 * leaves the map ahead of the browser until a later write or flush gets through.
 */
#include "engine/storage/web/LocalStorageSettingsStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingText.h"

namespace engine {
// Declared ahead, and outside an unnamed namespace, because the C functions below take a pointer
// to it.
class LocalStorageSettingsStore;
}

// storage.js. Writes return null on success, else the browser's reason (freed here).
extern "C" {
int cc_storage_open(engine::LocalStorageSettingsStore* store, const char* item, int itemLength, const char* legacyPrefix,
                    int legacyPrefixLength);
char* cc_storage_write(const char* item, int itemLength, const char* value, int valueLength);
void cc_storage_remove_prefixed(const char* prefix, int prefixLength);
void cc_storage_close(engine::LocalStorageSettingsStore* store);
}

namespace engine {

class LocalStorageSettingsStore final : public SettingsStore {
 public:
  explicit LocalStorageSettingsStore(std::string item) : item_(std::move(item)), legacyPrefix_(item_ + "/") {}
  ~LocalStorageSettingsStore() override { Close(); }

  // False when the browser forbids localStorage.
  bool Open() {
    const int opened = cc_storage_open(this, item_.data(), static_cast<int>(item_.size()), legacyPrefix_.data(),
                                       static_cast<int>(legacyPrefix_.size()));
    // The result has three cases: 0 means no storage, 2 means it opened with older items still to
    // remove, and other values mean it opened with none.
    legacyLeft_ = opened == 2;
    return opened != 0;
  }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void SetInt(std::string_view key, int32_t value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  std::optional<int32_t> GetInt(std::string_view key) const override { return Find<int32_t>(key); }
  std::optional<float> GetFloat(std::string_view key) const override { return Find<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return Find<std::string>(key); }
  void DeleteKey(std::string_view key) override {
    // After Close the map can still be read, but changes are ignored.
    if (closed_) return;
    const auto it = values_.find(key);
    // Deleting an absent key returns here, so it does not cost a rewrite of the whole save.
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
  }
  void Close() override {
    if (closed_) return;
    // The last retry has to come before the JavaScript side is told to let go of this store. The
    // closed flag makes a second call, such as the destructor's after an explicit Close, do
    // nothing.
    Flush();
    cc_storage_close(this);
    closed_ = true;
  }
  // The changes the browser has not kept (0 once a later write gets through).
  int lostWrites() const override { return unsaved_; }

  using SettingsStore::GetFloat;
  using SettingsStore::GetInt;
  using SettingsStore::GetString;

  // Tries a save the browser refused earlier again.
  void Flush() {
    if (unsaved_ > 0) Save();
  }

  // The save item, read at open; a line that does not read is skipped with a warning.
  void LoadedSave(std::string_view text) {
    ParseSettings(text, values_, [this](int line, std::string_view bad) {
      log::Warning("settings: line {} of localStorage item {} holds \"{}\", not a setting; it is ignored", line, item_,
                   log::Escape(bad.substr(0, 40)));
    });
  }
  // An item of the older one-item-a-key form, read at open when there is no save item.
  void LoadedLegacy(std::string_view item, std::string_view text) {
    // The item must start with the prefix, which includes the slash: with prefix "Game/", the item
    // "Game/Gold" gives the key "Gold".
    const std::string_view key = item.substr(legacyPrefix_.size());
    if (auto value = ParseSetting(text)) {
      values_.insert_or_assign(std::string(key), std::move(*value));
    } else {
      log::Warning("settings: localStorage item {} holds \"{}\", not a setting; it is ignored", item,
                   log::Escape(text.substr(0, 40)));
    }
  }

 private:
  template <class T>
  std::optional<T> Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // A value of another type reads as absent rather than being converted, so GetFloat on a stored
    // int finds nothing although HasKey is true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }

  void Put(std::string_view key, SettingValue value) {
    if (closed_) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    Save();
  }

  // The whole save in one write: the browser keeps all of it or leaves the last one.
  void Save() {
    const std::string text = EncodeSettings(values_);
    char* refusal = cc_storage_write(item_.data(), static_cast<int>(item_.size()), text.data(), static_cast<int>(text.size()));
    if (!refusal) {
      if (unsaved_ > 0) log::Info("settings: the browser keeps the save again");
      // The accepted text held the whole map, so it covers every change refused before it: after
      // two refused writes, one success takes the count from 2 to 0.
      unsaved_ = 0;
      warned_ = false;
      // Older items go only after the new save is accepted; removing them earlier could lose the
      // progress if the write were then refused.
      if (legacyLeft_) cc_storage_remove_prefixed(legacyPrefix_.data(), static_cast<int>(legacyPrefix_.size()));
      legacyLeft_ = false;
      return;
    }
    ++unsaved_;
    // One warning covers a run of refusals; a success resets the flag, so a later run is reported
    // again.
    if (!warned_)
      log::Warning("settings: the browser refused to keep the save ({}); the last save it took stays, and this "
                   "visit's changes are kept until the page closes and tried again",
                   refusal);
    warned_ = true;
    std::free(refusal);
  }

  // The order matters: members are initialized as declared, and legacyPrefix_ is built from item_.
  std::string item_, legacyPrefix_;
  SettingMap values_;
  int unsaved_ = 0;  // changes since the last save the browser kept
  bool legacyLeft_ = false;  // one-item-a-key items still to remove
  bool warned_ = false;
  bool closed_ = false;
};

}  // namespace engine

extern "C" {
// No C++ code here calls these three functions, so EMSCRIPTEN_KEEPALIVE stops the linker from
// dropping them and exports them to JavaScript.
EMSCRIPTEN_KEEPALIVE void cc_storage_loaded_save(engine::LocalStorageSettingsStore* store, const char* text,
                                                 int textLength) {
  store->LoadedSave({text, static_cast<size_t>(textLength)});
}
EMSCRIPTEN_KEEPALIVE void cc_storage_loaded(engine::LocalStorageSettingsStore* store, const char* item, int itemLength,
                                            const char* text, int textLength) {
  store->LoadedLegacy({item, static_cast<size_t>(itemLength)}, {text, static_cast<size_t>(textLength)});
}
EMSCRIPTEN_KEEPALIVE void cc_storage_flush(engine::LocalStorageSettingsStore* store) { store->Flush(); }
}

namespace engine {

std::unique_ptr<SettingsStore> OpenLocalStorageSettings(const std::string& item) {
  auto store = std::make_unique<LocalStorageSettingsStore>(item);
  if (store->Open()) return store;
  log::Warning("settings: this browser does not allow localStorage; progress lives only until the page closes");
  return std::make_unique<MemorySettingsStore>(true);
}

}  // namespace engine
