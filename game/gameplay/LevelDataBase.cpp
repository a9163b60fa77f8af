#include "game/gameplay/LevelDataBase.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/PoolManager.h"

void LevelDataBase::OnPlayerDie() {
  if (tally.combo > 0) {
    tally.OnDie();
    EventManager::Call(EventNames::OnComboChange, 0);
  }
  for (auto& item : listMap)
    if (item) item->OnPlayerDie();
}

void LevelDataBase::OnPlayerRestart() {
  ++tally.revives;
  for (auto& item : listMap)
    if (item) item->OnPlayerRestart();
}

void LevelDataBase::OnTriggerGold(double gold) {
  triggerGoldCount += gold;
  ++tally.coinsTaken;
}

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

void LevelDataBase::PlaceSegment(MapItem& item, float baseY, bool below) {
  engine::Transform& t = item.transform();
  t.SetPosition({0, baseY, t.position().z});
  listMap.emplace(below ? listMap.begin() : listMap.end(), &item);
  if (!below)  // one brought back was counted when it first came
    for (const auto& element : item.listElement)
      if (element && element->elementType == ElementType::Gold) ++tally.coinsOnCourse;
}

float LevelDataBase::PlayerY() { return PlayerControl::Instance().transform().position().y; }

const Element_Cannon_Base* LevelDataBase::ReviveCannon() {
  const PlayerControl& player = PlayerControl::Instance();
  return player.CurrCannon() ? player.CurrCannon() : player.LastCannon();
}

// Segments load and go by the camera's view on the reference screen, whole, not by the
// player's screen and HUD: a segment's moving parts start when it loads, so on another
// screen the same taps would meet them elsewhere and a replay would play otherwise.
// The reference view is as tall as a 9:16 screen's; on a taller one (up to 20:9) the
// segment still loads more than the extra height ahead of the view's top.
engine::CameraView LevelDataBase::SimulationView(const engine::Camera& camera) {
  return camera.ViewFor(static_cast<float>(engine::Screen::kReferenceWidth), static_cast<float>(engine::Screen::kReferenceHeight),
                        engine::Rect{0, 0, 1, 1});
}

float LevelDataBase::LowestHeightShown() const {
  const engine::Camera* camera = engine::Camera::main();
  const FixedFollowCamera* follow = FixedFollowCamera::instance();
  if (!camera || !follow || listMap.empty() || !listMap.front()) return -std::numeric_limits<float>::infinity();
  const float bottom = SimulationView(*camera).visibleWorld().y;
  // The camera follows the ball at `offset`, so with the ball at its revive point the
  // view's bottom lies as far below that point as it now lies below the camera's aim.
  const Element_Cannon_Base* cannon = ReviveCannon();
  const float revive = cannon ? cannon->transform().position().y : PlayerControl::Instance().StartPos.y;
  const float aim = follow->transform().position().y - follow->offset.y;
  return std::min(bottom, bottom - aim + revive);
}

bool LevelDataBase::ReleasePassedSegment() {
  if (listMap.size() < 2) return false;
  MapItem* lowest = listMap.front().Get();
  if (lowest) {
    const float pitch = MapControl::Instance().MapLength;
    if (lowest->transform().position().y + pitch + kShownMargin >= LowestHeightShown()) return false;
    PoolManager::Despawn(lowest->gameObject());
  }
  listMap.erase(listMap.begin());
  return true;
}

bool LevelDataBase::NextSegmentDue(float distance) const {
  if (mapMaxPosY - PlayerY() <= distance) return true;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Rect seen = SimulationView(*camera).visibleWorld();
  return mapMaxPosY + MapControl::Instance().MapLength < seen.y + seen.height;
}
