#pragma once
// The normal levels: each level's record, its saved state, the segment names it is
// built from, bottom to top, and the new idea it brings (a table of our own beside
// Level_Item: LevelIdea_Item).
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataItemBase.h"
#include "game/data/DataModuleBase.h"
#include "game/data/LevelProgress.h"
#include "game/tables/LocalModelManager.h"

enum class LevelState : int32_t {
  Lock = 0,     // not yet reachable
  Locking = 1,  // reached, not yet completed
  Unlock = 2,   // completed
};

class LevelItemData : public DataItemBase {
 public:
  // Saved under "LevelState_" + id; absent means Lock.
  static constexpr std::string_view stateKey = "LevelState_";
  // The most stars one run of the level earned (0 to 3) and the furthest a run got, in
  // percent (100 once cleared); absent means 0.
  static constexpr std::string_view starsKey = "LevelStars_";
  static constexpr std::string_view bestKey = "LevelBest_";

  explicit LevelItemData(const Level_Item& record);

  const Level_Item& DataTemp() const { return dataTemp; }
  // The new idea the level brings (LevelIdea_Item), or nullptr.
  const LevelIdea_Item* Idea() const { return idea; }
  // The text id of the level's hint card, 0 for none.
  int HintId() const { return idea ? idea->Hint : 0; }
  // The new idea is shown (a card and the ghost's flights) until the level is cleared.
  bool ShowsHint() const { return idea && levelState != LevelState::Unlock; }
  LevelState GetLevelState() const { return levelState; }
  // A level cleared before stars were kept has its one star for clearing.
  int Stars() const { return levelState == LevelState::Unlock ? std::max(stars, 1) : stars; }
  int BestPercent() const { return levelState == LevelState::Unlock ? 100 : bestPercent; }
  // Keeps the better of what is saved and what a run earned (stars 0 to 3, percent 0 to
  // 100), storing only what rose.
  void RecordRun(int runStars, int runPercent);
  // Sets the state and stores it at once.
  void SetLevelState(LevelState state);
  // Builds listMapId: start segments, "1_map" + each MapID number, end segments.
  void ReadMap();

  std::vector<std::string> listMapId;
  const LevelIdea_Item* idea = nullptr;  // set by LevelDataModule from its own table

 private:
  const Level_Item& dataTemp;
  LevelState levelState = LevelState::Lock;
  int stars = 0;
  int bestPercent = 0;
};

class LevelDataModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "LevelDataModule";

  explicit LevelDataModule(std::shared_ptr<LocalModelManager> tables);
  std::string GetName() const override { return std::string(ModuleName); }

  // nullptr when no level has the id.
  LevelItemData* GetDataById(int id) const;
  // The level the player just played was cleared: it becomes Unlock; when it was the
  // furthest level, the next one (if any) becomes Locking, the furthest level id rises
  // and the next id joins listNewUnlock.
  void LevelComplete(LevelProgress& progress);
  // Stars over every level, for the milestones that ask for them.
  int StarTotal() const;

  std::map<int, std::unique_ptr<LevelItemData>> dicData;
  // Levels unlocked and not yet announced by the level list (value unused, 0).
  std::map<int, int> listNewUnlock;

 private:
  std::shared_ptr<LocalModelManager> tables_;
};
