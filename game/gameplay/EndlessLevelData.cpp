#include "game/gameplay/EndlessLevelData.h"

#include <algorithm>
#include <iterator>

#include "engine/time/Random.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/services/PoolManager.h"

namespace {
constexpr float kDropDistance = 5;  // a segment this far below the ball goes back to the pool
constexpr float kLoadDistance = 5;  // the next segment loads when the top is this close
}  // namespace

EndlessLevelData::EndlessLevelData() {
  if (ColorGroupDataModule* groups = DataModuleManger::GetColorGroupDataModule()) {
    const int count = static_cast<int>(groups->dicData.size());
    colorGroupDataItem = groups->GetData(engine::Random::Range(1, count + 1));
  }
  listMap.clear();
  listPreMap.clear();
  listPreMap.push_back({StartMap, -1, -1});
  GetMapData();
  passDraws = engine::RandomStream(engine::Random::NextSeed());
  LoadMap(0);
  LoadMap(1);
}

void EndlessLevelData::GetMapData() {
  EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  if (!endless) return;
  for (const auto& item : endless->listItemData) {
    for (const EndlessLevelGroupData* group : item->listGroup) {
      if (group->listMap.empty()) continue;  // a group with no segment names adds nothing
      const int pick = engine::Random::Range(0, static_cast<int>(group->listMap.size()));
      listPreMap.push_back({group->listMap[static_cast<size_t>(pick)], group->DataTemp().ID, item->DataTemp().ID});
    }
  }
}

float EndlessLevelData::PaceOf(int overtime) {
  constexpr int last = static_cast<int>(std::size(kPaces)) - 1;
  return kPaces[std::clamp(overtime, 0, last)];
}

bool EndlessLevelData::AddOvertimePass() {
  EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  if (!endless || endless->listItemData.empty()) return false;
  const auto& stage = endless->listItemData.back();
  const size_t before = listPreMap.size();
  ++overtimePasses;
  for (const EndlessLevelGroupData* group : stage->listGroup) {
    if (group->listMap.empty()) continue;
    const int pick = passDraws.Range(0, static_cast<int>(group->listMap.size()));
    listPreMap.push_back({group->listMap[static_cast<size_t>(pick)], group->DataTemp().ID, stage->DataTemp().ID,
                          overtimePasses});
  }
  return listPreMap.size() > before;
}

void EndlessLevelData::LoadMap(int index) {
  // Past the end of the plan the climb goes on through the last stage, drawn afresh;
  // only a plan with no stage at all starts over from the start segment.
  if (index >= static_cast<int>(listPreMap.size()) && !AddOvertimePass()) index = 0;
  if (index < 0 || index >= static_cast<int>(listPreMap.size())) index = 0;
  loadMapIndx = index;
  const MapData& entry = listPreMap[static_cast<size_t>(index)];
  // The k-th segment of the run sits k pitches up, so after a wrap of the plan each
  // new segment still lands one pitch above the highest.
  const float baseY = MapControl::Instance().MapLength * static_cast<float>(loadCount++);
  if (MapItem* item = LoadSegment(entry.mapID, baseY)) {
    item->Init(colorGroupDataItem, entry.groupId, entry.levelId);
    item->SetOvertime(entry.overtime, PaceOf(entry.overtime));
    PlaceSegment(*item, baseY);
  }
}

void EndlessLevelData::OnUpdate() {
  // Measured from the revive cannon when the ball is above it: a ball lost high above
  // its last cannon revives there, among the segments around it.
  float y = PlayerY();
  if (const Element_Cannon_Base* cannon = ReviveCannon()) y = std::min(y, cannon->transform().position().y);
  if (NextSegmentDue(kLoadDistance)) LoadMap(loadMapIndx + 1);
  if (!listMap.empty()) {
    MapItem* lowest = listMap.front().Get();
    if (!lowest) {
      listMap.erase(listMap.begin());
    } else if (y - lowest->transform().position().y >= kDropDistance) {
      PoolManager::Despawn(lowest->gameObject());
      listMap.erase(listMap.begin());
    }
  }
}
