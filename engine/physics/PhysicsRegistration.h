#pragma once
namespace engine {

class ComponentRegistry;

// BoxCollider {enabled, isTrigger, offset, size} and CircleCollider {..., radius}.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
