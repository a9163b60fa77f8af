/*
 * Indexes the three language tables by id when the module is built, then answers lookups from
 * those maps. The items, configs and translations refer to the tables' own records, so the module
 * holds a share of the manager to keep them valid.
 */
#include "game/data/LanguageDataModule.h"

LanguageDataModule::LanguageDataModule(std::shared_ptr<LocalModelManager> tables) : tables_(std::move(tables)) {
  for (const auto& record : tables_->GetLanguage_ItemModelInstance().GetAllElements())
    dicDataItem[record.id] = std::make_unique<LanguageDataItem>(record);
  for (const auto& record : tables_->GetLanguage_ConfigModelInstance().GetAllElements())
    dicDataConfig[record.ID] = std::make_unique<LanguageDataConfig>(record);
  for (const auto& record : tables_->GetLanguage_ComparisonTableModelInstance().GetAllElements())
    dicTranslations[record.id] = &record;
}

const LanguageDataItem* LanguageDataModule::GetItemDataById(int id) const {
  auto it = dicDataItem.find(id);
  return it == dicDataItem.end() ? nullptr : it->second.get();
}

std::string_view LanguageDataModule::TextIn(int id, LanguageType language) const {
  // English and Chinese are answered from Language_Item alone, even if the comparison table has
  // the id too. An id found only there gives an empty text for these two.
  if (language == LanguageType::English || language == LanguageType::Chinese) {
    const LanguageDataItem* item = GetItemDataById(id);
    if (!item) return {};
    return language == LanguageType::English ? item->DataTemp().english() : item->DataTemp().chinese();
  }
  const auto row = dicTranslations.find(id);
  return row == dicTranslations.end() ? std::string_view{} : row->second->In(static_cast<int>(language));
}

std::vector<const LanguageDataConfig*> LanguageDataModule::GetListConfigData() const {
  std::vector<const LanguageDataConfig*> list;
  for (const auto& [id, config] : dicDataConfig) list.push_back(config.get());
  return list;
}
