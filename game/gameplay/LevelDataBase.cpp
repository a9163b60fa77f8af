#include "game/gameplay/LevelDataBase.h"

#include "engine/platform/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/PoolManager.h"

void LevelDataBase::OnPlayerDie() {
  for (auto& item : listMap)
    if (item) item->OnPlayerDie();
}

void LevelDataBase::OnPlayerRestart() {
  for (auto& item : listMap)
    if (item) item->OnPlayerRestart();
}

void LevelDataBase::OnTriggerGold(double gold) { triggerGoldCount += gold; }

void LevelDataBase::ClearMap() {
  for (auto& item : listMap)
    if (item) PoolManager::Despawn(item->gameObject());
  listMap.clear();
}

MapItem* LevelDataBase::LoadSegment(const std::string& name, float baseY) {
  MapItem* item = nullptr;
  try {
    item = PoolManager::Spawn<MapItem>(name, GameConfig::MapPath, {}, &MapControl::Instance().transform());
  } catch (const std::exception& e) {
    // A missing segment leaves a gap in the course rather than ending the game.
    engine::log::Error("Map segment '{}{}' could not be loaded: {}", GameConfig::MapPath, name, e.what());
  }
  if (item) GameTool::InitTrans(item->transform());
  if (baseY > mapMaxPosY) mapMaxPosY = baseY;
  return item;
}

void LevelDataBase::PlaceSegment(MapItem& item, float baseY) {
  engine::Transform& t = item.transform();
  t.SetPosition({0, baseY, t.position().z});
  listMap.emplace_back(&item);
}

float LevelDataBase::PlayerY() { return PlayerControl::Instance().transform().position().y; }
