/*
 * Turns a text id into the words to show, by asking the language module for the current language.
 * Both lookups keep the module in one shared pointer once they find it; a call made before
 * registration stores nothing and tries again next time.
 */
#include "game/data/GameToolLanguage.h"

#include "game/data/DataModuleManger.h"
#include "game/data/LanguageDataModule.h"
#include "game/data/LanguageManager.h"

std::string GameToolLanguage::TextOr(int languageID, std::string_view fallback) {
  if (!languageDataModule) languageDataModule = DataModuleManger::GetDataModule<LanguageDataModule>();
  if (!languageDataModule || !languageDataModule->GetItemDataById(languageID)) return std::string(fallback);
  std::string text = ToLangeuage(languageID);
  // The row exists by now, so an empty text means that both the current language and English are
  // empty.
  return text.empty() ? std::string(fallback) : text;
}

std::string GameToolLanguage::ToLangeuage(int languageID) {
  static const std::string kMissing = "please check the config!!!";
  if (!languageDataModule) languageDataModule = DataModuleManger::GetDataModule<LanguageDataModule>();
  if (!languageDataModule) return kMissing;  // asked before the data modules are registered
  const LanguageDataItem* item = languageDataModule->GetItemDataById(languageID);
  if (!item) return kMissing;
  // A text not yet translated shows in English rather than as an empty label.
  const std::string_view text = languageDataModule->TextIn(languageID, LanguageManager::NowLanguage());
  return std::string(text.empty() ? item->DataTemp().english() : text);
}
