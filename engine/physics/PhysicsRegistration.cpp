/*
 * Registers the box and circle colliders under string names, tying each field name to a pointer to
 * member.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("offset", &Collider::offset)
      .Field("size", &BoxCollider::size);
  // The shared isTrigger and offset are Collider members, so both chains name them; only radius is
  // the circle's own.
  registry.Add<CircleCollider>("CircleCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("offset", &Collider::offset)
      .Field("radius", &CircleCollider::radius);
}

}  // namespace engine
