#include "game/data/LanguageManager.h"

#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"

LanguageType LanguageManager::NowLanguage() {
  return static_cast<LanguageType>(PlayerPrefsTools::GetData(PlayerPrefsKey::NowLanguage, -1));
}

void LanguageManager::SetNowLanguage(LanguageType language) {
  PlayerPrefsTools::SetData(PlayerPrefsKey::NowLanguage, static_cast<int>(language));
}

std::string LanguageManager::GetFont() {
  auto it = DicFont.find(NowLanguage());
  return it == DicFont.end() ? std::string() : it->second;
}
