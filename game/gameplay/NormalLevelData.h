#pragma once
// One numbered level: a fixed list of segments, loaded as the ball climbs and kept
// until the run ends.
#include "game/gameplay/LevelDataBase.h"

class LevelItemData;

class NormalLevelData : public LevelDataBase {
 public:
  explicit NormalLevelData(LevelItemData& levelData);

  LevelItemData& LevelData() const { return *levelData; }
  bool IsComplete() const { return isComplete; }
  void SetIsComplete(bool value) { isComplete = value; }
  // Clamped to 0..1 (the clamped value is kept).
  float LevelProgress();
  float EndPointY() const { return endPointY; }
  int LoadMaxIndex() const { return loadMaxIndex; }

  void StartLoadMap();
  void LoadMap(int index) override;
  void OnUpdate() override;

 private:
  LevelItemData* levelData;
  int loadMaxIndex = 0;
  float endPointY = 0;
  float levelProgress = 0;
  bool isComplete = false;
};
