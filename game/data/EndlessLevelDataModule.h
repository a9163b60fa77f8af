#pragma once
// The endless mode's segment groups and stages. An endless run draws one segment
// per group listed by each stage, stages in table order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataItemBase.h"
#include "game/data/DataModuleBase.h"
#include "game/tables/LocalModelManager.h"

class EndlessLevelDataModule;

class EndlessLevelGroupData : public DataItemBase {
 public:
  explicit EndlessLevelGroupData(const EndLessLevel_Group& record);
  const EndLessLevel_Group& DataTemp() const { return dataTemp; }
  // Fills listMap from MapID: full segment names separated by ",".
  void GetMap();

  std::vector<std::string> listMap;

 private:
  const EndLessLevel_Group& dataTemp;
};

class EndlessLevelItemData : public DataItemBase {
 public:
  EndlessLevelItemData(const EndLessLevel_Item& record, const EndlessLevelDataModule& dataModule);
  const EndLessLevel_Item& DataTemp() const { return dataTemp; }
  // Fills listGroup from GroupID, in text order; a group may appear more than once.
  // Pieces that are not a group id are left out (with a warning).
  void GetGroupData(const EndlessLevelDataModule& dataModule);

  std::vector<const EndlessLevelGroupData*> listGroup;

 private:
  const EndLessLevel_Item& dataTemp;
};

class EndlessLevelDataModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "EndlessLevelDataModule";

  explicit EndlessLevelDataModule(std::shared_ptr<LocalModelManager> tables);
  std::string GetName() const override { return std::string(ModuleName); }

  // nullptr for an id no row has.
  const EndlessLevelItemData* GetItemData(int id) const;
  const EndlessLevelGroupData* GetGroupData(int id) const;

  std::map<int, std::unique_ptr<EndlessLevelGroupData>> dicGroupData;
  std::map<int, const EndlessLevelItemData*> dicItemData;
  // Every stage in table order (owns them).
  std::vector<std::unique_ptr<EndlessLevelItemData>> listItemData;

 private:
  std::shared_ptr<LocalModelManager> tables_;
};
