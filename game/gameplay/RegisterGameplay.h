#pragma once
namespace engine {
class ComponentRegistry;
}

// Every gameplay behaviour and its template fields.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
// The frame animation alone: the screens' templates use it too (the shop's skin icons).
void RegisterSequenceFrameComponent(engine::ComponentRegistry& registry);
