/*
 * Wraps each colour scheme row in an item and finds it by id. The items only refer to their
 * records, and the module's shared pointer to the tables keeps those records alive.
 */
#pragma once
// The colour schemes, by id. The colours are the record's RRGGBBAA texts.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/DataItemBase.h"
#include "game/data/DataModuleBase.h"
#include "game/tables/LocalModelManager.h"

class ColorGroupDataItem : public DataItemBase {
 public:
  explicit ColorGroupDataItem(const ColorGroup_Item& record) : dataTemp(record) {}
  const ColorGroup_Item& DataTemp() const { return dataTemp; }

 private:
  // A reference into the tables, not a copy: an item must not outlive the manager that holds its
  // record.
  const ColorGroup_Item& dataTemp;
};

class ColorGroupDataModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "ColorGroupDataModule";

  explicit ColorGroupDataModule(std::shared_ptr<LocalModelManager> tables) : tables_(std::move(tables)) {
    // Assigning through the id means a repeated id keeps the last row and frees the earlier item.
    for (const auto& record : tables_->GetColorGroup_ItemModelInstance().GetAllElements())
      dicData[record.ID] = std::make_unique<ColorGroupDataItem>(record);
  }
  std::string GetName() const override { return std::string(ModuleName); }

  // nullptr for an id no row has.
  const ColorGroupDataItem* GetData(int id) const {
    auto it = dicData.find(id);
    return it == dicData.end() ? nullptr : it->second.get();
  }

  std::map<int, std::unique_ptr<ColorGroupDataItem>> dicData;

 private:
  std::shared_ptr<LocalModelManager> tables_;
};
