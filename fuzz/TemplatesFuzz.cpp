// Feeds each input as a template or scene file, built the way the game builds them:
// parsed, objects made dormant, every field decoded, references resolved. What goes
// wrong must be the loader's own error naming the file, never a crash, a hang or any
// other exception.
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/platform/Log.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  engine::log::Capture quiet;
  const auto prefab = fuzz::ParseTemplate(data, size, "Prefab/Fuzz.json");
  if (!prefab) return 0;
  if (prefab->isScene()) {
    if (!prefab->json()["objects"].is_array()) return 0;  // refused by JsonSceneSource::Open
    engine::JsonSceneSource source(prefab);
    engine::Scene staging("Fuzz", 0);
    for (int step = 0; step < source.StepCount(); ++step) source.RunStep(step, staging);
    return 0;
  }
  try {
    engine::InstantiateDetached(*prefab);
  } catch (const engine::TemplateError&) {
  }
  return 0;
}
