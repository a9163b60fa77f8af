/*
 * Resolves the endless tables' comma-separated texts into lists. Groups are built first with their
 * segment names; each stage then turns its group ids into pointers to those groups. The module
 * owns both kinds of item, and stages only borrow the groups.
 */
#include "game/data/EndlessLevelDataModule.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "game/data/TextSplit.h"

EndlessLevelGroupData::EndlessLevelGroupData(const EndLessLevel_Group& record) : dataTemp(record) { GetMap(); }

void EndlessLevelGroupData::GetMap() {
  // Cleared first so that a second call rebuilds the list instead of doubling it.
  listMap.clear();
  for (std::string_view name : SplitNonEmpty(dataTemp.MapID(), ',')) listMap.emplace_back(name);
}

EndlessLevelItemData::EndlessLevelItemData(const EndLessLevel_Item& record, const EndlessLevelDataModule& dataModule)
    : dataTemp(record) {
  GetGroupData(dataModule);
}

void EndlessLevelItemData::GetGroupData(const EndlessLevelDataModule& dataModule) {
  listGroup.clear();
  for (std::string_view piece : SplitNonEmpty(dataTemp.GroupID(), ',')) {
    int id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // A piece that is not wholly a number, such as "12a", takes the same path as an unknown id:
    // group is null and the warning follows.
    const EndlessLevelGroupData* group =
        ec == std::errc() && end == piece.data() + piece.size() ? dataModule.GetGroupData(id) : nullptr;
    if (!group) {
      engine::log::Warning("EndLessLevel_Item {}: GroupID piece \"{}\" names no group; left out", dataTemp.ID, piece);
      continue;
    }
    listGroup.push_back(group);
  }
}

EndlessLevelDataModule::EndlessLevelDataModule(std::shared_ptr<LocalModelManager> tables) : tables_(std::move(tables)) {
  // Groups must be complete before the stages, whose constructors call GetGroupData on this
  // half-built module. A repeated group id replaces its item here, before any stage holds a
  // pointer to it.
  for (const auto& record : tables_->GetEndLessLevel_GroupModelInstance().GetAllElements())
    dicGroupData[record.ID] = std::make_unique<EndlessLevelGroupData>(record);
  for (const auto& record : tables_->GetEndLessLevel_ItemModelInstance().GetAllElements()) {
    listItemData.push_back(std::make_unique<EndlessLevelItemData>(record, *this));
    dicItemData[record.ID] = listItemData.back().get();
  }
}

const EndlessLevelItemData* EndlessLevelDataModule::GetItemData(int id) const {
  auto it = dicItemData.find(id);
  return it == dicItemData.end() ? nullptr : it->second;
}

const EndlessLevelGroupData* EndlessLevelDataModule::GetGroupData(int id) const {
  auto it = dicGroupData.find(id);
  return it == dicGroupData.end() ? nullptr : it->second.get();
}
