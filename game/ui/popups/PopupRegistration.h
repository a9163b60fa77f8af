#pragma once
namespace engine {
class ComponentRegistry;
}

// The pop-up views: the root, the tip and the one- and two-button boxes.
void RegisterPopupComponents(engine::ComponentRegistry& registry);
