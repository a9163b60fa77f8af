#pragma once
// What the game's view templates need: the render asset loaders, then the animation,
// engine UI and game UI components.
#include "engine/anim/RegisterAnim.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/GameUiComponents.h"

// Returns the registry, for the test's own components.
inline engine::ComponentRegistry& RegisterGameUiForTests() {
  engine::RegisterRenderAssetLoaders();
  engine::ComponentRegistry& r = engine::Components();
  engine::RegisterAnimComponents(r);
  engine::RegisterUiComponents(r);
  RegisterGameUiComponents(r);
  return r;
}
