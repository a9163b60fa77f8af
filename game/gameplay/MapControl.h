#pragma once
// Owns the current run's level runtime and drives its loading every frame.
#include <memory>

#include "game/core/SingletonMono.h"
#include "game/gameplay/EndlessLevelData.h"
#include "game/gameplay/NormalLevelData.h"

class MapControl : public SingletonMono<MapControl> {
 public:
  float MapLength = 2.8f;  // vertical pitch of segment bases

  NormalLevelData* GetNormalLevelData() const { return normalLevelData.get(); }
  EndlessLevelData* GetEndlessLevelData() const { return endlessLevelData.get(); }
  // The runtime of the current level type, or nullptr.
  LevelDataBase* GetCurrLevelData() const;

  void StartLevel(int id);
  void StartLevel();
  void EndLevel() { ClearLevelData(); }
  void ClearLevelData();

  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<NormalLevelData> normalLevelData;
  std::unique_ptr<EndlessLevelData> endlessLevelData;
};
