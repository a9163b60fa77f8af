#pragma once
// Registers every screen of the game (and the level-row behaviour) with the template
// registry and as a view the view manager can open by name. Call after
// RegisterWidgetComponents and RegisterPopupComponents; safe to call more than once.
namespace engine {
class ComponentRegistry;
}

void RegisterScreenComponents(engine::ComponentRegistry& registry);
