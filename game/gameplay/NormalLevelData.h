#pragma once
// One numbered level: a fixed list of segments, loaded as the ball climbs and returned
// to the pool once the camera has left them below (and a revive could not show them).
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

  // Saves what the run earned on the level's record: its stars and how far it got. Once
  // a run: the run ends once, whichever way.
  void RecordOutcome();

  void StartLoadMap();
  void LoadMap(int index) override;
  void OnUpdate() override;
  // A revive may bring the camera back over segments already returned to the pool
  // (a ball sent back to its start after a long climb): they are spawned again first.
  void OnPlayerRestart() override;
  int LoadMinIndex() const { return loadMinIndex; }

 private:
  // Spawns segment `index` (one pitch above the last, or just below the lowest).
  void LoadSegmentAt(int index, bool below);

  LevelItemData* levelData;
  int loadMinIndex = 0;  // the lowest segment still loaded
  int loadMaxIndex = 0;
  float endPointY = 0;
  float levelProgress = 0;
  bool isComplete = false;
  bool recorded = false;
};
