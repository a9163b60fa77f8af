// Feeds each input as a map segment, placed in the running game as a level places its
// segments: built and woken under the map, coloured, then played for a second (its
// animators, tweens and trigger volumes run) and dropped. Whatever its fields say, the
// game must neither crash nor hang.
#include <memory>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::Game();
  engine::log::Capture quiet;
  const auto prefab = fuzz::ParseTemplate(data, size, "Rush_map/Fuzz.json");
  if (!prefab || prefab->isScene()) return 0;
  engine::GameObject* segment = nullptr;
  try {
    segment = &engine::Instantiate(*prefab, &MapControl::Instance().transform());
  } catch (const engine::TemplateError&) {
    return 0;
  }
  if (auto* item = segment->GetComponent<MapItem>()) {
    const ColorGroupDataModule* colors = DataModuleManger::GetColorGroupDataModule();
    item->Init(colors && !colors->dicData.empty() ? colors->dicData.begin()->second.get() : nullptr, 1, 1);
  }
  for (int frame = 0; frame < 10; ++frame) engine.Step(0.1f);
  engine::Destroy(*segment);
  engine.Step(0.0f);
  return 0;
}
