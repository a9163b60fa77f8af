#pragma once
// The root behaviour of a map segment template: its elements, in the author's order.
#include <vector>

#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class ElementBase;
class ColorGroupDataItem;

class MapItem : public MonoBase {
 public:
  std::vector<engine::Ref<ElementBase>> listElement;
  int mapId = 0;

  int GroupId() const { return groupId; }
  int LevelId() const { return levelId; }
  // Passes of the endless climb beyond its last stage when this segment was drawn (0
  // in a level and in the plan): its cannons pay that much more a stage multiplier.
  int Overtime() const { return overtime; }
  // Sets how far past the plan the segment was drawn and how fast its moving parts run
  // (1: as authored). Init sets both back.
  void SetOvertime(int passes, float pace);
  float Pace() const { return pace; }

  // Re-initialises and recolours every element, so a segment reused from the pool
  // comes back whole.
  void Init(const ColorGroupDataItem* colorGroupData, int groupId, int levelId);
  static void SetChangeColor(ElementBase& element, const ColorGroupDataItem* colorGroupData);
  void OnPlayerDie();
  void OnPlayerRestart();

 private:
  int groupId = 0;
  int levelId = 0;
  int overtime = 0;
  float pace = 1;
};
