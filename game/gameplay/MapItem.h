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

  // Re-initialises and recolours every element, so a segment reused from the pool
  // comes back whole.
  void Init(const ColorGroupDataItem* colorGroupData, int groupId, int levelId);
  static void SetChangeColor(ElementBase& element, const ColorGroupDataItem* colorGroupData);
  void OnPlayerDie();
  void OnPlayerRestart();

 private:
  int groupId = 0;
  int levelId = 0;
};
