/*
 * Keeps the parameters in a list searched from the front; setting overwrites a match or appends,
 * so a name occurs once at most and lookups stop at the first hit.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
  for (auto& [n, v] : floats_)
    if (n == name) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const auto& [n, v] : floats_)
    if (n == name) return v;
  return fallback;
}

bool Material::HasFloat(std::string_view name) const {
  for (const auto& p : floats_)
    if (p.first == name) return true;
  return false;
}

}  // namespace engine
