#pragma once
// The texts by id, in English and Chinese (Language_Item) and in every language
// (Language_ComparisonTable), and the selectable languages. Texts are looked up through
// GameToolLanguage::ToLangeuage in the current language.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataItemBase.h"
#include "game/data/DataModuleBase.h"
#include "game/tables/LocalModelManager.h"

// Language_Item carries the English and Chinese texts; Language_ComparisonTable every
// language's, in this order after its notes.
enum class LanguageType : int32_t {
  English = 0,
  Chinese = 1,
  Italian = 2,
  Spanish = 3,
  Turkish = 4,
  Arabic = 5,
  India = 6,
  Portuguese = 7,
  Traditionalchinese = 8,
  German = 9,
  French = 10,
  Korean = 11,
  Japanese = 12,
  Russian = 13,
};

class LanguageDataItem : public DataItemBase {
 public:
  explicit LanguageDataItem(const Language_Item& record) : dataTemp(record) {}
  const Language_Item& DataTemp() const { return dataTemp; }

 private:
  const Language_Item& dataTemp;
};

class LanguageDataConfig : public DataItemBase {
 public:
  explicit LanguageDataConfig(const Language_Config& record)
      : dataTemp(record), languageType(static_cast<::LanguageType>(record.EnumIndex)) {}
  const Language_Config& DataTemp() const { return dataTemp; }
  ::LanguageType LanguageType() const { return languageType; }

 private:
  const Language_Config& dataTemp;
  ::LanguageType languageType;
};

class LanguageDataModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "LanguageDataModule";

  explicit LanguageDataModule(std::shared_ptr<LocalModelManager> tables);
  std::string GetName() const override { return std::string(ModuleName); }

  // nullptr for an id no row has; with repeated ids the last row wins.
  const LanguageDataItem* GetItemDataById(int id) const;
  // The text with that id in `language`: Language_Item's column for English and
  // Chinese, the comparison table's for the others; empty when the row or its text is
  // missing there.
  std::string_view TextIn(int id, LanguageType language) const;
  // Every language row, in id order.
  std::vector<const LanguageDataConfig*> GetListConfigData() const;

  std::map<int, std::unique_ptr<LanguageDataItem>> dicDataItem;
  std::map<int, std::unique_ptr<LanguageDataConfig>> dicDataConfig;
  // The comparison table's rows by text id.
  std::map<int, const Language_ComparisonTable*> dicTranslations;

 private:
  std::shared_ptr<LocalModelManager> tables_;
};
