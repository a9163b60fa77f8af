/*
 * Turns a name and a folder into a shared asset or a scene copy: the typed loads go through one
 * untyped lookup, and only a first request reaches the engine's loader.
 */
#include "game/services/ResourcesManager.h"

std::shared_ptr<engine::Asset> ResourcesManager::LoadAny(const std::string& name, std::string_view path) {
  if (auto it = dicResources.find(name); it != dicResources.end()) return it->second;
  std::string fullPath(path);
  // No separator is added, so the folder must end in its own slash: "Sound/" and "Launch" give
  // "Sound/Launch".
  fullPath += name;
  std::shared_ptr<engine::Asset> asset = engine::Assets::LoadAny(fullPath);
  if (!asset) engine::log::Warning("No asset at '{}'", fullPath);
  dicResources.emplace(name, asset);
  return asset;
}

std::shared_ptr<engine::Sprite> ResourcesManager::GetSprite(const std::string& name, bool isUI) {
  return Load<engine::Sprite>(name, isUI ? GameConfig::UIImagePath : GameConfig::ImagePath);
}

std::shared_ptr<engine::AudioClip> ResourcesManager::GetAudioClip(const std::string& name) {
  return Load<engine::AudioClip>(name, GameConfig::SoundPath);
}

engine::GameObject* ResourcesManager::InstantiateObject(const std::string& name, std::string_view path,
                                                        engine::Transform* parent) {
  std::shared_ptr<engine::Prefab> prefab = Load<engine::Prefab>(name, path);
  // Empty both for a missing asset and for one that is not a template.
  if (!prefab) {
    engine::log::Error("No template '{}{}' to copy", path, name);
    return nullptr;
  }
  try {
    return &engine::Instantiate(*prefab, parent, true);
  } catch (const engine::TemplateError& e) {
    engine::log::Error("{}", e.what());
    return nullptr;
  }
}
