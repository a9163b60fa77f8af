#pragma once
#include "engine/base/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a scene object. Owned by its GameObject.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
