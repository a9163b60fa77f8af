/*
 * Makes a list of closures once and runs one per call to Step, keeping only the position reached.
 * The pieces leave their results in SoundManager, UIManager and PoolManager, where later play
 * finds them. Views and pool copies log a load failure and let the list go on.
 */
#include "game/app/StartUpPreparation.h"

#include <exception>
#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/GameConfig.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/ActorShow.h"
#include "game/gameplay/EndlessLevelData.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/views/UIManager.h"

namespace {

template <class View>
std::function<void()> BuildView() {
  return [] {
    UIManager& ui = UIManager::getInstance();
    // A view that already exists is left alone: when the steps run after loading, it may be on
    // screen, and the SetActive(false) below would hide it.
    if (ui.GetView<View>()) return;
    try {
      ui.LoadView<View>()->gameObject().SetActive(false);  // built, not open
    } catch (const ViewLoadError& e) {
      engine::log::Error("{}", e.what());  // reported again, with its effect, when it opens
    }
  };
}

// A copy made and returned, so the first spawn in play reuses it.
std::function<void()> PoolCopy(std::string name, std::string path) {
  // Name and path are owned by the closure, since it runs frames after List has returned.
  return [name = std::move(name), path = std::move(path)] {
    try {
      if (engine::GameObject* copy = PoolManager::Spawn<engine::GameObject>(name, path, {})) PoolManager::Despawn(*copy);
    } catch (const std::exception& e) {
      engine::log::Error("{}", e.what());
    }
  };
}

}  // namespace

void StartUpPreparation::List() {
  started_ = true;
  // With sounds off the condition fails at i = 0 and no sound is queued.
  for (int i = 0; options_.sounds && i < kSoundNameCount; ++i)
    steps_.emplace_back([name = static_cast<SoundName>(i)] { SoundManager::getInstance().Preload(name); });
  steps_.push_back(BuildView<Main>());
  steps_.push_back(BuildView<BattleUI>());
  steps_.push_back(BuildView<GameResult>());
  steps_.push_back(BuildView<Restart>());
  steps_.push_back(BuildView<PauseUI>());

  PlayerInfo& player = PlayerInfo::getInstance();
  if (const ActorDataItem* skin = player.CurrActor())
    steps_.push_back(PoolCopy(std::string(skin->DataTemp().PrefabName()), GameConfig::ActorPath));
  steps_.push_back(PoolCopy(ActorShow::TemplateName, GameConfig::ActorPath));
  steps_.push_back(PoolCopy(HitEffect::TemplateName, GameConfig::EffectPath));
  steps_.push_back(PoolCopy("EffectTriggerIce", GameConfig::EffectPath));
  // A set, so a segment that several levels use is copied once: first segments A, B, A give two
  // steps, not three.
  std::set<std::string> segments;
  // An id without data, such as one past the last level, adds nothing. A level with two segments
  // adds two even when count is 3.
  auto firstSegments = [&segments](int levelId, size_t count) {
    const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    const LevelItemData* level = levels ? levels->GetDataById(levelId) : nullptr;
    if (!level) return;
    for (size_t i = 0; i < count && i < level->listMapId.size(); ++i) segments.insert(level->listMapId[i]);
  };
  firstSegments(player.CurrLevelId(), 3);
  firstSegments(player.CurrLevelId() + 1, 2);
  segments.insert(EndlessLevelData::StartMap);
  for (const std::string& name : segments) steps_.push_back(PoolCopy(name, GameConfig::MapPath));
}

// The position moves on before the piece runs, so a piece that throws is not repeated. With 40
// pieces the first call returns 0.025 and the fortieth exactly 1, which ends GameApp::Prepare. An
// empty list returns 1 instead of dividing by zero.
float StartUpPreparation::Step() {
  if (!started_) List();
  if (next_ < steps_.size()) steps_[next_++]();
  return steps_.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(steps_.size());
}
