/*
 * Keeps typed settings in a map. The setters go through Put and the typed getters through Find, so
 * the closed check, the lost-write count and the type check each sit in one place.
 */
#include "engine/storage/MemorySettingsStore.h"

namespace engine {

// A key holding another type reads as absent: after SetInt("a", 1), GetFloat("a") gives nullopt.
template <class T>
std::optional<T> MemorySettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

void MemorySettingsStore::Put(std::string_view key, Value value) {
  if (closed_) return;
  lostWrites_ += insteadOfFile_;
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void MemorySettingsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemorySettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemorySettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
std::optional<int32_t> MemorySettingsStore::GetInt(std::string_view key) const { return Find<int32_t>(key); }
std::optional<float> MemorySettingsStore::GetFloat(std::string_view key) const { return Find<float>(key); }
std::optional<std::string> MemorySettingsStore::GetString(std::string_view key) const { return Find<std::string>(key); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::Close() {
  // Reads have no closed check: they find nothing because the map is empty.
  values_.clear();
  closed_ = true;
}

}  // namespace engine
