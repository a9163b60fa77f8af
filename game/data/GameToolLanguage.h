#pragma once
// GameTool's text lookup, kept with the language data it reads: GameTool lives in
// game/core, which may not see the data modules, so the lookup lives here.
#include <memory>
#include <string>

class LanguageDataModule;

namespace GameToolLanguage {

// The text with that id in the current language; "please check the config!!!" for an
// id no row has, or before the data modules are registered.
std::string ToLangeuage(int languageID);
// The language module the lookup found on its first call (tests reset it).
inline std::shared_ptr<LanguageDataModule> languageDataModule;

}  // namespace GameToolLanguage
