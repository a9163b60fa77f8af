#pragma once
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// BoxCollider {enabled, isTrigger, offset, size} and CircleCollider {..., radius}.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
