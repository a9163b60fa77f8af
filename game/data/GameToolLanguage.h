#pragma once
// GameTool's text lookup, kept with the language data it reads: GameTool lives in
// game/core, which may not see the data modules, so the lookup lives here.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/RunWide.h"

class LanguageDataModule;

namespace GameToolLanguage {

// The text with that id in the current language (in English where that language has
// none); "please check the config!!!" for an id no row has, or before the data modules
// are registered.
std::string ToLangeuage(int languageID);
// The text with that id in the current language, or `fallback` when no row has the id
// or the row is empty in this language.
std::string TextOr(int languageID, std::string_view fallback);
// The language module the lookup found on its first call (tests reset it).
inline std::shared_ptr<LanguageDataModule> languageDataModule;

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kLanguageDataModuleReset = engine::EnrolReset([] { languageDataModule.reset(); });

}  // namespace GameToolLanguage
