#pragma once
// What the game's view templates need: every asset loader and component type, as the
// game registers them.
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/GameSetup.h"

// Returns the registry, for the test's own components.
inline engine::ComponentRegistry& RegisterGameUiForTests() {
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  return engine::Components();
}
