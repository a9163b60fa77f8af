#pragma once
// The current language, kept in the settings store under "NowLanguage" (-1 when
// absent), and the player's own choice in the settings under "ChosenLanguage". A start
// takes the choice, else the first of the system's preferred languages that the
// language table lists, else English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingleBase.h"
#include "game/data/LanguageDataModule.h"

class LanguageManager : public SingleBase<LanguageManager> {
 public:
  static LanguageType NowLanguage();
  // Stores the language at once; announces OnLanguageChange when it changes.
  static void SetNowLanguage(LanguageType language);
  static void SetNormalLanguage() { SetNowLanguage(LanguageType::English); }

  // The language a start begins in, from the player's choice or `preferred` (locale
  // names, most wanted first). Needs the language table registered to know what it has.
  static void SelectStartLanguage(const std::vector<std::string>& preferred);
  // The player's choice: kept under "ChosenLanguage" and made current.
  static void Choose(LanguageType language);
  // The language a locale name names ("zh_CN.UTF-8", "en-GB", "zh_TW": traditional).
  static std::optional<LanguageType> FromLocale(std::string_view locale);

  // The language table's row for the current language; nullptr when it has none.
  static const LanguageDataConfig* CurrentConfig();
  // The current language's font (the table's Font column), "" without a row.
  static std::string GetFont();
};
