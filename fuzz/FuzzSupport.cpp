/*
 * Builds the state the fuzz targets share in two layers, each a function-local static whose set-up
 * runs on the first call. Engine() makes the bare engine and Game() boots the game inside that
 * same object, so a target calling either works on one engine. What an input leaves behind in it
 * is still there for the next one.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Random.h"
#include "game/app/GameSetup.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"

namespace fuzz {
namespace {

struct World {
  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
};

}  // namespace

engine::Engine& Engine() {
  // Never destroyed: the run ends with the process, and objects built from inputs may
  // still reference what the engine owns.
  static World* world = [] {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    engine::Assets::SetRoot(CC_FUZZ_ASSETS);
    engine::InstallDesktopCodecs();
    auto* w = new World;
    // The engine is handed pointers to its neighbours in World, which hold because the World stays
    // at one heap address for the whole run.
    w->engine.SetStage(engine::StageSlot::Input, &w->input);
    w->engine.SetStage(engine::StageSlot::Physics, &w->physics);
    engine::InstallSettings(nullptr);
    // One fixed seed for the process, not one per input.
    engine::Random::Seed(1);
    RegisterAllComponents();
    return w;
  }();
  return world->engine;
}

engine::Engine& Game() {
  static engine::Engine* game = [] {
    engine::Engine& engine = Engine();
    engine::log::Capture quiet;
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
    DataModuleManger::getInstance().RegisterDataModule();
    PlayerInfo::getInstance().Init();
    // The list holds the main scene alone, so index 0 is Main here.
    engine.scenes().SetBuildList({engine::JsonScene("Main")});
    if (!engine.scenes().LoadScene(0)) std::abort();  // a target without its game finds nothing
    engine.Step(1.0f / 60);
    return &engine;
  }();
  return *game;
}

// Only AssetError counts as a refused input. Any other exception leaves this function and ends the
// run as a finding.
std::shared_ptr<engine::Prefab> ParseTemplate(const uint8_t* data, size_t size, std::string file) {
  try {
    return engine::Prefab::Parse(Text(data, size), std::move(file));
  } catch (const engine::AssetError&) {
    return nullptr;
  }
}

}  // namespace fuzz
