#pragma once
// The current language, kept in the settings store under "NowLanguage" (-1 when
// absent). Every start selects English.
#include <map>
#include <string>

#include "game/core/SingleBase.h"
#include "game/data/LanguageDataModule.h"

class LanguageManager : public SingleBase<LanguageManager> {
 public:
  static LanguageType NowLanguage();
  // Stores the language at once.
  static void SetNowLanguage(LanguageType language);
  static void SetNormalLanguage() { SetNowLanguage(LanguageType::English); }

  // Font names by language. Nothing registers one yet; GetFont is "" without one.
  static inline std::map<LanguageType, std::string> DicFont;
  static std::string GetFont();
};
