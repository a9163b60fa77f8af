#pragma once
// The endless run: a plan of one random segment per endless group, drawn at the
// start; segments 5 units below the ball go back to the pool. Past the plan the climb
// goes on through the last stage again and again, each pass drawn afresh, its moving
// parts faster (up to kMaxPace) and its cannons paying more.
#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "game/gameplay/LevelDataBase.h"

class EndlessLevelData : public LevelDataBase {
 public:
  struct MapData {
    std::string mapID;
    int groupId;  // -1 for the start segment
    int levelId;  // -1 for the start segment
    int overtime = 0;  // passes beyond the plan's last stage
  };

  // How fast the moving parts of a pass beyond the last stage run: 1.2, then 4/3 from
  // the second pass on, where the last stage's narrowest window comes to 167 ms, just
  // above the 150 ms floor. Each divides the course's periods into whole frames.
  static constexpr float kPaces[] = {1.0f, 1.2f, 4.0f / 3.0f};
  static constexpr float kMaxPace = kPaces[2];
  static float PaceOf(int overtime);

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
  // Appends one more pass of the last stage, drawn afresh; false without stages.
  bool AddOvertimePass();
  int OvertimePasses() const { return overtimePasses; }
  void LoadMap(int index) override;
  void OnUpdate() override;

 private:
  std::vector<MapData> listPreMap;
  int loadMapIndx = 0;
  int loadCount = 0;  // segments placed this run; the next one goes one pitch higher
  int overtimePasses = 0;
  // The passes past the plan draw from a stream seeded as the run starts, so a course
  // drawn from a seed (a daily climb) is the same however the run goes.
  engine::RandomStream passDraws;
  double score = 0;
  bool isNewBest = false;
};
