#pragma once
// The game's composition: every asset loader and component type its templates may name,
// what the application root's start-up calls in the layers above the core, and the
// scene list.
#include <initializer_list>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/app/StartUpPreparation.h"

namespace engine {
class ComponentRegistry;
}

using ComponentRegistration = void (*)(engine::ComponentRegistry&);

// The one registration entry point of the game, the developer start, the tools, the
// benchmarks and the tests: the engine's asset loaders and components, then every game
// layer's, in one fixed order, then `extra` in its order. The developer tools join
// here (RegisterAllComponents({RegisterDevComponents})), so the game's composition
// knows none of them. Safe to call more than once.
void RegisterAllComponents(std::initializer_list<ComponentRegistration> extra = {});
// Fills GameApp::Hooks (ads, analytics, data, views, progress, sound) and the SDK's tip.
void InstallGameAppHooks(StartUpOptions preparation = {});
// Index 0 "Scenes/Loading", index 1 "Scenes/Main" (SceneType).
std::vector<engine::SceneEntry> GameScenes();
