#pragma once
// Settings held in memory only: the default store, and the fallback when no save
// file can be opened or created.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/storage/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  // `insteadOfFile`: the fallback for a save that cannot be used; nothing it holds
  // reaches a disk, so every write counts as lost.
  explicit MemorySettingsStore(bool insteadOfFile = false) : insteadOfFile_(insteadOfFile) {}

  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<int32_t> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  // Forgets everything; later calls are ignored, as with a file store.
  void Close() override;
  int lostWrites() const override { return lostWrites_; }

  using SettingsStore::GetFloat;
  using SettingsStore::GetInt;
  using SettingsStore::GetString;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  template <class T>
  std::optional<T> Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
  bool closed_ = false;
  bool insteadOfFile_;
  int lostWrites_ = 0;
};

}  // namespace engine
