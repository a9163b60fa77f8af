#pragma once
#include "engine/base/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Anything attached to a scene object. Owned by its GameObject.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // This component as a Behaviour, or null. The lifecycle walks ask every component,
  // so it is a field, not a dynamic_cast.
  Behaviour* AsBehaviour() const { return behaviour_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  Behaviour* behaviour_ = nullptr;
};

}  // namespace engine
