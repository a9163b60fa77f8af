/*
 * Holds the runtime of the current run and replaces it at every start, clearing the old one first.
 * GetCurrLevelData chooses by the GameManager's level type, so that type must match the StartLevel
 * overload that was called, or the result is null.
 */
#include "game/gameplay/MapControl.h"

#include "engine/platform/Log.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/GameManager.h"

LevelDataBase* MapControl::GetCurrLevelData() const {
  switch (GameManager::Instance().LevelType()) {
    case LevelType::Normal: return normalLevelData.get();
    case LevelType::EndLess: return endlessLevelData.get();
  }
  return nullptr;
}

void MapControl::StartLevel(int id) {
  ClearLevelData();
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  LevelItemData* level = levels ? levels->GetDataById(id) : nullptr;
  if (!level) {
    engine::log::Error("No level {} in the level table; no run started", id);
    return;
  }
  // The constructor loads segments before this pointer is assigned, so GetCurrLevelData still
  // returns null while it runs.
  normalLevelData = std::make_unique<NormalLevelData>(*level);
}

void MapControl::StartLevel() {
  ClearLevelData();
  endlessLevelData = std::make_unique<EndlessLevelData>();
}

void MapControl::ClearLevelData() {
  if (normalLevelData) {
    // ClearMap returns the segments to the pool; reset alone would just drop the Refs to them.
    normalLevelData->ClearMap();
    normalLevelData.reset();
  }
  if (endlessLevelData) {
    endlessLevelData->ClearMap();
    endlessLevelData.reset();
  }
}

void MapControl::Update() {
  if (normalLevelData) normalLevelData->OnUpdate();
  if (endlessLevelData) endlessLevelData->OnUpdate();
}

// The segments die with this object; the runtimes only hold Refs to them.
void MapControl::OnDestroy() {
  normalLevelData.reset();
  endlessLevelData.reset();
}
