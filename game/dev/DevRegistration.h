#pragma once
namespace engine {
class ComponentRegistry;
}

// The developer views (the pop-up demo), so scripts can open them by name.
void RegisterDevComponents(engine::ComponentRegistry& registry);
