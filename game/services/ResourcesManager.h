#pragma once
// Every asset of the game is loaded through here: a folder from GameConfig joined to
// an asset name ("Sound/" + "Launch"), cached by the bare name for the rest of the
// run. Templates are engine Prefab assets; instantiating one builds it under a parent
// keeping its world position. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Task.h"
#include "game/core/GameConfig.h"
#include "game/core/SingleBase.h"
#include "game/core/TypeName.h"

// The T of a scene object: the object itself, its transform, or its first T component.
template <class T>
T* ObjectAs(engine::GameObject& object) {
  if constexpr (std::is_same_v<T, engine::GameObject>) return &object;
  else if constexpr (std::is_same_v<T, engine::Transform>) return &object.transform();
  else return object.GetComponent<T>();
}

class ResourcesManager : public SingleBase<ResourcesManager> {
 public:
  using ProgressCallBack = std::function<void(float)>;
  template <class T>
  using CompleteCallBack = std::function<void(std::shared_ptr<T>)>;

  // The asset at path + name when it is a T, else nullptr. The first request for a
  // name loads it (a miss is remembered too); every later one, whatever the folder,
  // returns what that first load found.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& name, std::string_view path) {
    std::shared_ptr<engine::Asset> any = LoadAny(name, path);
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(any);
    if (any && !typed) engine::log::Warning("Asset '{}' ({}) is not a {}", name, any->assetPath(), TypeName<T>());
    return typed;
  }

  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, bool isUI);
  static std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name);

  // The template of view class T, named after the class, from the view folder
  // (isView) or the folder of items inside views.
  template <class T>
  static std::shared_ptr<engine::Prefab> GetView(bool isView) {
    return Load<engine::Prefab>(TypeName<T>(), isView ? GameConfig::UIViewPath : GameConfig::UIItemPath);
  }

  // Builds the template path + name under parent (the active scene's root when null),
  // keeping the template's position as a world position, and returns the copy's T.
  // nullptr (with an error naming the template) when the template is missing or broken
  // or the copy has no T.
  template <class T>
  static T* Instantiate(const std::string& name, std::string_view path, engine::Transform* parent) {
    engine::GameObject* copy = InstantiateObject(name, path, parent);
    return copy ? Checked<T>(*copy) : nullptr;
  }

  // Copies a live object (the one `original` belongs to) under parent the same way.
  template <class T>
  static T* Instantiate(const T& original, engine::Transform* parent) {
    const engine::GameObject* source;
    if constexpr (std::is_same_v<T, engine::GameObject>) source = &original;
    else source = &original.gameObject();
    return Checked<T>(engine::Clone(*source, parent, true));
  }

  // Loads path + name over the next frames, outside the cache. progressCallBack (may
  // be empty) hears the progress every frame, last exactly 1.0; then completeCallBack
  // gets the asset, or nullptr when there is none or it is not a T.
  template <class T>
  static engine::TaskHandle LoadAsync(const std::string& name, std::string_view path, ProgressCallBack progressCallBack,
                                      CompleteCallBack<T> completeCallBack) {
    return engine::Tasks().Start(
        YieldLoadAsync<T>(std::string(path) + name, std::move(progressCallBack), std::move(completeCallBack)));
  }

  template <class T>
  static engine::Task YieldLoadAsync(std::string path, ProgressCallBack progressCallBack,
                                     CompleteCallBack<T> completeCallBack) {
    engine::AssetRequest<T> request = engine::Assets::LoadAsync<T>(path);
    while (!request.isDone()) {
      if (progressCallBack) progressCallBack(request.progress());
      co_await engine::NextFrame{};
    }
    if (progressCallBack) progressCallBack(1.0f);
    std::shared_ptr<T> asset = request.asset();
    if (!asset) engine::log::Warning("No {} asset at '{}'", TypeName<T>(), path);
    if (completeCallBack) completeCallBack(std::move(asset));
  }

  // Tests only: forgets every cached name.
  static void ResetForTests() { dicResources.clear(); }

 private:
  static std::shared_ptr<engine::Asset> LoadAny(const std::string& name, std::string_view path);
  static engine::GameObject* InstantiateObject(const std::string& name, std::string_view path,
                                               engine::Transform* parent);
  template <class T>
  static T* Checked(engine::GameObject& copy) {
    T* found = ObjectAs<T>(copy);
    if (!found) engine::log::Error("Copy '{}' has no {}", copy.name(), TypeName<T>());
    return found;
  }

  // Bare asset name to what its first load found (nullptr for nothing).
  static inline std::unordered_map<std::string, std::shared_ptr<engine::Asset>> dicResources;
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kResourcesManagerStaticsReset = engine::EnrolReset(&ResourcesManager::ResetForTests);
