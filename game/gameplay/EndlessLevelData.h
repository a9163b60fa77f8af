#pragma once
// The endless run: a plan of one random segment per endless group, drawn at the
// start; segments 5 units below the ball go back to the pool.
#include <string>
#include <vector>

#include "game/gameplay/LevelDataBase.h"

class EndlessLevelData : public LevelDataBase {
 public:
  struct MapData {
    std::string mapID;
    int groupId;  // -1 for the start segment
    int levelId;  // -1 for the start segment
  };

  static constexpr const char* StartMap = "1_map1001";

  EndlessLevelData();

  double Score() const { return score; }
  void SetScore(double value) { score = value; }
  // The run's score beat the best before it (marked as the run ends).
  bool IsNewBest() const { return isNewBest; }
  void SetNewBest() { isNewBest = true; }
  const std::vector<MapData>& ListPreMap() const { return listPreMap; }
  int LoadMapIndx() const { return loadMapIndx; }

  void GetMapData();
  void LoadMap(int index) override;
  void OnUpdate() override;

 private:
  std::vector<MapData> listPreMap;
  int loadMapIndx = 0;
  int loadCount = 0;  // segments placed this run; the next one goes one pitch higher
  double score = 0;
  bool isNewBest = false;
};
