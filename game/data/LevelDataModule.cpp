/*
 * Builds one item per level row from the table and the saved settings, attaches the ideas to them
 * and moves the player on when a level is cleared. Items read their saved values once, when built,
 * and write later changes straight back to the settings. LevelComplete takes the player's ids from
 * LevelProgress and changes the items' states to match.
 */
#include "game/data/LevelDataModule.h"

#include "engine/platform/Log.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/TextSplit.h"

LevelItemData::LevelItemData(const Level_Item& record) : dataTemp(record) {
  const std::string key = std::string(stateKey) + std::to_string(record.ID);
  levelState = static_cast<LevelState>(PlayerPrefsTools::GetData(key, 0));
  // No earlier level can open level 1, so without a saved state it starts as Locking, and that is
  // stored at once.
  if (record.ID == 1 && levelState == LevelState::Lock) SetLevelState(LevelState::Locking);
  // A save edited by hand may hold anything: out of range reads as the nearest bound.
  stars = std::clamp(PlayerPrefsTools::GetData(std::string(starsKey) + std::to_string(record.ID), 0), 0, 3);
  bestPercent = std::clamp(PlayerPrefsTools::GetData(std::string(bestKey) + std::to_string(record.ID), 0), 0, 100);
  ReadMap();
}

// Stars and percent are judged apart, so the two bests may come from different runs. With 2 stars
// and 60 percent saved, a run of 1 star and 80 percent stores only the 80.
void LevelItemData::RecordRun(int runStars, int runPercent) {
  runStars = std::clamp(runStars, 0, 3);
  runPercent = std::clamp(runPercent, 0, 100);
  if (runStars > stars) {
    stars = runStars;
    PlayerPrefsTools::SetData(std::string(starsKey) + std::to_string(dataTemp.ID), stars);
  }
  if (runPercent > bestPercent) {
    bestPercent = runPercent;
    PlayerPrefsTools::SetData(std::string(bestKey) + std::to_string(dataTemp.ID), bestPercent);
  }
}

void LevelItemData::SetLevelState(LevelState state) {
  levelState = state;
  PlayerPrefsTools::SetData(std::string(stateKey) + std::to_string(dataTemp.ID), static_cast<int>(state));
}

void LevelItemData::ReadMap() {
  // Cleared first so that a second call does not double the list. MapID "3|7" with "a,b;c" gives
  // a, b, 1_map3, 1_map7, c.
  listMapId.clear();
  for (std::string_view piece : SplitNonEmpty(dataTemp.MapID(), '|')) listMapId.push_back("1_map" + std::string(piece));
  // "start,start;end,end". A row without ";" has no end part (treated as empty).
  const std::vector<std::string_view> parts = Split(dataTemp.StartAndEndMap(), ';');
  std::vector<std::string> start;
  for (std::string_view name : SplitNonEmpty(parts[0], ',')) start.emplace_back(name);
  listMapId.insert(listMapId.begin(), start.begin(), start.end());
  if (parts.size() > 1)
    for (std::string_view name : SplitNonEmpty(parts[1], ',')) listMapId.emplace_back(name);
}

LevelDataModule::LevelDataModule(std::shared_ptr<LocalModelManager> tables) : tables_(std::move(tables)) {
  for (const auto& record : tables_->GetLevel_ItemModelInstance().GetAllElements())
    dicData[record.ID] = std::make_unique<LevelItemData>(record);
  // Runs after the levels are in dicData, since each idea is hung on its level there.
  for (const auto& idea : tables_->GetLevelIdea_ItemModelInstance().GetAllElements()) {
    if (LevelItemData* level = GetDataById(idea.ID))
      level->idea = &idea;
    else
      engine::log::Warning("LevelIdea_Item: level {} is not in the level table", idea.ID);
  }
}

int LevelDataModule::StarTotal() const {
  int total = 0;
  for (const auto& [id, level] : dicData) total += level->Stars();
  return total;
}

LevelItemData* LevelDataModule::GetDataById(int id) const {
  auto it = dicData.find(id);
  return it == dicData.end() ? nullptr : it->second.get();
}

void LevelDataModule::LevelComplete(LevelProgress& progress) {
  const int id = progress.SelectLevelId();
  LevelItemData* level = GetDataById(id);
  if (!level) {
    engine::log::Warning("LevelComplete: level {} is not in the level table", id);
    return;
  }
  level->SetLevelState(LevelState::Unlock);
  if (id != progress.CurrLevelId()) return;  // an earlier level replayed
  // The next level is the id plus one, not the next map entry, so a gap in the ids ends the climb.
  LevelItemData* next = GetDataById(id + 1);
  if (!next) return;  // the last level
  progress.SetCurrLevelId(id + 1);
  next->SetLevelState(LevelState::Locking);
  listNewUnlock[id + 1] = 0;
}
