#pragma once
namespace engine {
class ComponentRegistry;
}

// Every gameplay behaviour and its template fields.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);