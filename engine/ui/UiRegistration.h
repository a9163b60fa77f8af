#pragma once
// Registers the UI component types and their template fields ("RectTransform",
// "Canvas", "Image", "Label", "Button", "ScrollRect", ...). Templates carry layout and
// look, and the calls their events make into registered methods (a button's onClick, a
// list's drags); other listeners are bound from code. Also lets the asset loader open
// fonts. Safe to call more than once.
namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
