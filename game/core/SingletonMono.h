#pragma once
// Base of the behaviour managers that live on scene objects. The first instance to
// wake registers itself; a second one destroys its own object at the end of the
// frame. Reading Instance() finds the behaviour in the loaded scenes or makes an
// object carrying one. The registration is held through a Ref, so an instance whose
// object has been destroyed (scene unload) counts as absent. Registering an instance
// enrols its clearing with the run-wide resets (engine/base/RunWide.h).
#include <mutex>
#include <string>

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/core/MonoBase.h"
#include "game/core/TypeName.h"

template <class T>
class SingletonMono : public MonoBase {
 public:
  // Whether the registered instance's object survives scene loads; scenes may clear it.
  bool isDontDestroy = true;

  static T& Instance() {
    // Recursive: creating the instance runs its Awake, which may read Instance() again.
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (T* found = _instance.Get()) return *found;

    auto& engine = engine::Engine::Current();
    const auto all = engine.template FindObjectsOfType<T>();
    Enrol();
    _instance = all.empty() ? nullptr : all.front();
    if (all.size() > 1) {
      engine::log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return *_instance.Get();
    }
    if (all.empty()) {
      engine::GameObject& object = engine::CreateGameObject("(singleton) " + TypeName<T>());
      T& created = object.AddComponent<T>();
      _instance = &created;
      engine::log::Info("[Singleton] An instance of {} is needed in the scene, so '{}' was created and kept across "
                        "scene loads.",
                        TypeName<T>(), object.name());
    } else {
      engine::log::Info("[Singleton] Using instance already created: {}", _instance->gameObject().name());
    }
    return *_instance.Get();
  }

  // Replaces the registered instance without any test (nullptr clears it).
  static void SetInstance(T* value) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (value) Enrol();
    _instance = value;
  }

  // Overriders call this first.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      Enrol();
      _instance = self;
      if (isDontDestroy) engine::DontDestroyOnLoad(gameObject());
    } else if (_instance.Get() != self) {
      engine::Destroy(gameObject());
    }
  }

 private:
  static void Enrol() { engine::EnrolReset([] { SetInstance(nullptr); }); }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
};
