/*
 * Keeps the current language as a number in the settings and decides at start which one that is.
 * SelectStartLanguage accepts the stored choice or a locale only when ConfigOf finds a row for it,
 * so without registered data modules it ends in English. Choose, SetNormalLanguage and the start
 * all go through SetNowLanguage, which stores first and announces afterwards.
 */
#include "game/data/LanguageManager.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/SettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/DataModuleManger.h"

namespace {

// The rows come in id order, so of two rows with the same EnumIndex the lower ID answers. The
// language module owns the result.
const LanguageDataConfig* ConfigOf(LanguageType language) {
  const auto texts = DataModuleManger::GetDataModule<LanguageDataModule>();
  if (!texts) return nullptr;
  for (const LanguageDataConfig* config : texts->GetListConfigData())
    if (config->LanguageType() == language) return config;
  return nullptr;
}

}  // namespace

LanguageType LanguageManager::NowLanguage() {
  return static_cast<LanguageType>(PlayerPrefsTools::GetData(PlayerPrefsKey::NowLanguage, -1));
}

void LanguageManager::SetNowLanguage(LanguageType language) {
  // Compared before the store, since NowLanguage reads the same setting. With nothing saved it
  // reads -1, so even English counts as a change.
  const bool changed = language != NowLanguage();
  PlayerPrefsTools::SetData(PlayerPrefsKey::NowLanguage, static_cast<int>(language));
  if (changed) EventManager::Call(EventNames::OnLanguageChange);
}

void LanguageManager::SelectStartLanguage(const std::vector<std::string>& preferred) {
  if (engine::Settings().HasKey(PlayerPrefsKey::ChosenLanguage)) {
    const auto chosen = static_cast<LanguageType>(PlayerPrefsTools::GetData(PlayerPrefsKey::ChosenLanguage, 0));
    // A choice without a row is passed over but stays saved, so a later start can take it again.
    if (ConfigOf(chosen)) return SetNowLanguage(chosen);
  }
  for (const std::string& locale : preferred)
    if (const auto language = FromLocale(locale); language && ConfigOf(*language)) return SetNowLanguage(*language);
  SetNowLanguage(LanguageType::English);
}

void LanguageManager::Choose(LanguageType language) {
  PlayerPrefsTools::SetData(PlayerPrefsKey::ChosenLanguage, static_cast<int>(language));
  SetNowLanguage(language);
}

std::optional<LanguageType> LanguageManager::FromLocale(std::string_view locale) {
  std::string name;
  // Drops the encoding or modifier and evens out the rest: "zh-Hant-TW.UTF-8" becomes
  // "zh_hant_tw".
  for (const char c : locale.substr(0, locale.find_first_of(".@")))
    name.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const std::string_view code = std::string_view(name).substr(0, name.find('_'));
  if (code == "zh") {
    const bool traditional = name.find("_hant") != std::string::npos || name.find("_tw") != std::string::npos ||
                             name.find("_hk") != std::string::npos || name.find("_mo") != std::string::npos;
    return traditional ? LanguageType::Traditionalchinese : LanguageType::Chinese;
  }
  static constexpr std::pair<std::string_view, LanguageType> kCodes[] = {
      {"en", LanguageType::English},  {"it", LanguageType::Italian},    {"es", LanguageType::Spanish},
      {"tr", LanguageType::Turkish},  {"ar", LanguageType::Arabic},     {"hi", LanguageType::India},
      {"pt", LanguageType::Portuguese}, {"de", LanguageType::German},   {"fr", LanguageType::French},
      {"ko", LanguageType::Korean},   {"ja", LanguageType::Japanese},   {"ru", LanguageType::Russian}};
  // Just the part before the first "_" counts, so "pt_BR" and "pt" both give Portuguese, while "C"
  // matches nothing.
  for (const auto& [c, language] : kCodes)
    if (code == c) return language;
  return std::nullopt;
}

const LanguageDataConfig* LanguageManager::CurrentConfig() { return ConfigOf(NowLanguage()); }

std::string LanguageManager::GetFont() {
  const LanguageDataConfig* config = CurrentConfig();
  return config ? std::string(config->DataTemp().Font()) : std::string();
}
