#pragma once
// Registers the widgets with the template registry, installs the tween trigger hook
// (_onOpen, _onClick, isNewLoop) and the ".slice.json" sprite loader (a shape with
// nine-slice borders). Safe to call more than once.
namespace engine {
class ComponentRegistry;
}

void RegisterWidgetComponents(engine::ComponentRegistry& registry);
