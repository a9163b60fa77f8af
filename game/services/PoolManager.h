#pragma once
// The object pool. Returned copies wait, inactive, under "PoolItemRoot" and are handed
// out again by template name (first returned, first reused), so a template is built
// only when no returned copy is free. Copies are held through Ref: one destroyed with
// its scene simply drops out of the lists. Main thread only.
//
//   auto* segment = PoolManager::Spawn<MapItem>(id, GameConfig::MapPath, pos, &transform());
//   PoolManager::Despawn(segment->gameObject());
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "game/core/TypeName.h"
#include "game/services/PoolItem.h"
#include "game/services/ResourcesManager.h"

// A template the pool cannot load or build.
class PoolError : public std::runtime_error {
 public:
  explicit PoolError(const std::string& name) : std::runtime_error("对象池加载不到资源" + name) {}
};

class PoolManager {
 public:
  // A copy of template path + name, active, at world position `position` with local
  // scale one, under parent (QueueItemRoot when null); its T (see ObjectAs), or
  // nullptr with an error when the copy has none. Throws PoolError when the template
  // is missing or broken.
  template <class T>
  static T* Spawn(const std::string& name, std::string_view path, engine::Vec3 position,
                  engine::Transform* parent = nullptr) {
    engine::GameObject& copy = SpawnObject(name, path, position, parent);
    T* found = ObjectAs<T>(copy);
    if (!found) engine::log::Error("Pooled copy '{}' has no {}", name, TypeName<T>());
    return found;
  }

  // Returns a copy to the pool: under PoolItemRoot, inactive, first in line to be
  // reused after those returned before it. Objects that did not come from the pool,
  // and copies already returned, are left alone.
  static void Despawn(engine::GameObject& item);

  // The roots, made on first use; PoolManagerRoot survives scene loads.
  static engine::GameObject& PoolManagerRoot();
  static engine::GameObject& PoolItemRoot();
  static engine::GameObject& QueueItemRoot();

  // Live copies of a name that are free / that were handed out again from the free list.
  static size_t FreeCount(const std::string& name);
  static size_t QueuedCount(const std::string& name);

  // Tests only: forgets the roots and every list.
  static void ResetForTests();

 private:
  static engine::GameObject& SpawnObject(const std::string& name, std::string_view path, engine::Vec3 position,
                                         engine::Transform* parent);
};
