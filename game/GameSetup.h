#pragma once
// The game's composition: the component types its templates may name, what the
// application root's start-up calls in the layers above the core, and the scene list.
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {
class ComponentRegistry;
}

// The game's own components, every folder's (the engine's modules register theirs
// separately).
void RegisterGameComponents(engine::ComponentRegistry& registry);
// Fills GameApp::Hooks with the game's views, progress and sound.
void InstallGameAppHooks();
// Index 0 "Scenes/Loading", index 1 "Scenes/Main" (SceneType).
std::vector<engine::SceneEntry> GameScenes();
