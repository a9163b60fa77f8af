// Stand-ins for the settings store and host bridge accessors until their real
// implementations are part of the engine: an in-memory store and a logging host.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

// One map serves the three value types, so setting a key again under another type replaces the
// earlier value.
class MemoryStore final : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) != 0; }
  void SetInt(std::string_view key, int32_t v) override { values_[std::string(key)] = v; }
  void SetFloat(std::string_view key, float v) override { values_[std::string(key)] = v; }
  void SetString(std::string_view key, std::string_view v) override { values_[std::string(key)] = std::string(v); }
  std::optional<int32_t> GetInt(std::string_view key) const override { return Get<int32_t>(key); }
  std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return Get<std::string>(key); }
  void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }

 private:
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    auto it = values_.find(std::string(key));
    // No conversion between types: after SetInt("SoundKey", 1), GetFloat("SoundKey") gives nullopt
    // although HasKey is true. The check also keeps std::get from throwing bad_variant_access.
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  std::map<std::string, std::variant<int32_t, float, std::string>> values_;
};

class LogHost final : public HostBridge {
 public:
  void LogEvent(const std::string& key) override { log::Info("analytics {}", key); }
  void LogEvent(const std::string& key, const std::string& value) override { log::Info("analytics {} {}", key, value); }
  void Vibrate(int64_t ms) override { log::Info("vibrate {} ms", ms); }
};

// Both are filled during static initialisation, so the accessors have an object to return once
// main runs.
std::unique_ptr<SettingsStore> g_store = std::make_unique<MemoryStore>();
std::unique_ptr<HostBridge> g_host = std::make_unique<LogHost>();

}  // namespace

// The reference lasts until the next InstallSettings, which destroys the store it points to.
SettingsStore& Settings() { return *g_store; }
void InstallSettings(std::unique_ptr<SettingsStore> store) {
  // Passing null puts back a new, empty memory store, so values set earlier are gone.
  g_store = store ? std::move(store) : std::make_unique<MemoryStore>();
}
HostBridge& Host() { return *g_host; }
// Takes ownership and destroys the previous host, so references from Host() end here; null goes
// back to logging.
void InstallHost(std::unique_ptr<HostBridge> host) { g_host = host ? std::move(host) : std::make_unique<LogHost>(); }

}  // namespace engine
