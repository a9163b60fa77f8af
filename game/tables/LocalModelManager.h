/*
 * Holds nine table models in slots that start empty. A getter passes its own slot to Get, which
 * fills it if needed and returns a reference to the object inside, so repeated calls reach the
 * same model. The test and the fill are not synchronised, so first requests for a table must not
 * overlap between threads.
 */
#pragma once
// Creates each table's wrapper on first request (which loads the table) and keeps
// it for as long as the manager lives.
#include <memory>

#include "game/tables/Models.h"

class LocalModelManager {
 public:
  Language_ItemModel& GetLanguage_ItemModelInstance() { return Get(Language_ItemModelInstance); }
  Actor_ItemModel& GetActor_ItemModelInstance() { return Get(Actor_ItemModelInstance); }
  EndLessLevel_GroupModel& GetEndLessLevel_GroupModelInstance() { return Get(EndLessLevel_GroupModelInstance); }
  EndLessLevel_ItemModel& GetEndLessLevel_ItemModelInstance() { return Get(EndLessLevel_ItemModelInstance); }
  Level_ItemModel& GetLevel_ItemModelInstance() { return Get(Level_ItemModelInstance); }
  LevelIdea_ItemModel& GetLevelIdea_ItemModelInstance() { return Get(LevelIdea_ItemModelInstance); }
  Language_ConfigModel& GetLanguage_ConfigModelInstance() { return Get(Language_ConfigModelInstance); }
  Language_ComparisonTableModel& GetLanguage_ComparisonTableModelInstance() {
    return Get(Language_ComparisonTableModelInstance);
  }
  ColorGroup_ItemModel& GetColorGroup_ItemModelInstance() { return Get(ColorGroup_ItemModelInstance); }

 private:
  // The reference points at the heap object, and no slot is reset here, so it stays valid until
  // the manager is destroyed.
  template <class Model>
  static Model& Get(std::unique_ptr<Model>& slot) {
    // Only an empty slot triggers construction. A table that failed to load still fills its slot,
    // so later calls return that same wrapper; check IsLoaded() to tell.
    if (!slot) slot = std::make_unique<Model>();
    return *slot;
  }

  std::unique_ptr<Language_ItemModel> Language_ItemModelInstance;
  std::unique_ptr<Actor_ItemModel> Actor_ItemModelInstance;
  std::unique_ptr<EndLessLevel_GroupModel> EndLessLevel_GroupModelInstance;
  std::unique_ptr<EndLessLevel_ItemModel> EndLessLevel_ItemModelInstance;
  std::unique_ptr<Level_ItemModel> Level_ItemModelInstance;
  std::unique_ptr<LevelIdea_ItemModel> LevelIdea_ItemModelInstance;
  std::unique_ptr<Language_ConfigModel> Language_ConfigModelInstance;
  std::unique_ptr<Language_ComparisonTableModel> Language_ComparisonTableModelInstance;
  std::unique_ptr<ColorGroup_ItemModel> ColorGroup_ItemModelInstance;
};
