#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings by key,
// with a presence test. Writing a key in one form replaces whatever form it held.
// Every write is durable when the call returns (the SQLite backend commits each
// write in its own transaction).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // The stored value when the key holds that form; nullopt when absent or of another form.
  virtual std::optional<int32_t> GetInt(std::string_view key) const = 0;
  virtual std::optional<float> GetFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Flushes and releases the backing file; later calls are ignored.
  virtual void Close() {}
  // Writes that did not reach the backing file (each logged as it failed); for a store
  // that stands in for a save that could not be opened, every write.
  virtual int lostWrites() const { return 0; }

  int32_t GetInt(std::string_view key, int32_t defaultValue) const { return GetInt(key).value_or(defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const { return GetFloat(key).value_or(defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = GetString(key);
    return v ? *v : std::string(defaultValue);
  }
};

// The store the game uses. Until one is installed it is an in-memory store, so tests
// and tools work without a save file.
SettingsStore& Settings();
// Installs a store (the previous one is closed and dropped); nullptr restores a fresh
// in-memory store.
void InstallSettings(std::unique_ptr<SettingsStore> store);

}  // namespace engine
