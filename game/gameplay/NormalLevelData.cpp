/*
 * Runs a level from a fixed list, segment i having its base at i times the pitch. Construction
 * loads the first two; then OnUpdate measures progress, releases what was passed and loads what is
 * due. A revive extends the loaded stretch downwards again before the ball is moved.
 */
#include "game/gameplay/NormalLevelData.h"

#include <string>

#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/sdk/SDKManager.h"

NormalLevelData::NormalLevelData(LevelItemData& data) : levelData(&data) {
  SDKManager::LogEvent(PointName::enterlevel, std::to_string(data.DataTemp().ID));
  ColorGroupDataModule* groups = DataModuleManger::GetColorGroupDataModule();
  colorGroupDataItem = groups ? groups->GetData(data.DataTemp().ColorGroup) : nullptr;
  StartLoadMap();
}

float NormalLevelData::LevelProgress() {
  levelProgress = levelProgress > 1 ? 1 : (levelProgress < 0 ? 0 : levelProgress);
  return levelProgress;
}

void NormalLevelData::RecordOutcome() {
  if (recorded) return;
  recorded = true;
  // The cast truncates: an unfinished run at 0.496 saves 49.
  const int percent = isComplete ? 100 : static_cast<int>(LevelProgress() * 100);
  levelData->RecordRun(tally.Stars(isComplete), percent);
}

void NormalLevelData::StartLoadMap() {
  const float pitch = MapControl::Instance().MapLength;
  const int n = static_cast<int>(levelData->listMapId.size());
  // With a pitch of 2.8 and 10 segments: 25.2 + 1.4 - 1 = 25.6.
  endPointY = pitch * static_cast<float>(n - 1) + pitch * 0.5f - 1;
  listMap.clear();
  loadMinIndex = loadMaxIndex = 0;
  LoadMap(0);
  LoadMap(1);
}

void NormalLevelData::LoadSegmentAt(int index, bool below) {
  const float baseY = MapControl::Instance().MapLength * static_cast<float>(index);
  if (MapItem* item = LoadSegment(levelData->listMapId[static_cast<size_t>(index)], baseY)) {
    item->Init(colorGroupDataItem, 0, item->mapId);
    PlaceSegment(*item, baseY, below);
  }
}

void NormalLevelData::LoadMap(int index) {
  if (index < 0 || index >= static_cast<int>(levelData->listMapId.size())) return;
  LoadSegmentAt(index, false);
  // Advances even when the segment failed to load, so OnUpdate goes on to the one after it.
  if (index > loadMaxIndex) loadMaxIndex = index;
}

void NormalLevelData::OnUpdate() {
  const float y = PlayerY();
  levelProgress = endPointY != 0 ? y / endPointY : 0;
  if (ReleasePassedSegment()) ++loadMinIndex;
  // Comes after the release, so passed segments still go once the last is loaded.
  if (loadMaxIndex >= static_cast<int>(levelData->listMapId.size()) - 1) return;
  if (NextSegmentDue(5)) LoadMap(loadMaxIndex + 1);
}

void NormalLevelData::OnPlayerRestart() {
  LevelDataBase::OnPlayerRestart();
  // The segment below the lowest loaded one ends where that one begins.
  const float pitch = MapControl::Instance().MapLength;
  // Mirrors the test by which ReleasePassedSegment keeps a segment. With pitch 2.8, loadMinIndex 5
  // and a lowest height of 12, 16.8 loads segment 4, 14 loads segment 3 and 11.2 stops.
  while (loadMinIndex > 0 && pitch * static_cast<float>(loadMinIndex) + kShownMargin >= LowestHeightShown())
    LoadSegmentAt(--loadMinIndex, true);
}
