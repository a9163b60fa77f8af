// The language: the system's when the game has it, the player's choice in the settings
// from then on, across a restart; and in every language every screen a first session
// meets draws every character of every label.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/GameSession.h"

namespace {

const std::string kOpenSettings = kPastTheCover +
                                  "click Setting\n"
                                  "waitfor 1 view Setting\n";

TEST(LanguageSession, TheSystemsLanguageUntilThePlayerChoosesThenTheChoiceAcrossARestart) {
  GameSession session;
  session.systemLanguage = "zh_CN.UTF-8";
  EXPECT_SESSION_OK(session.Play(kOpenSettings +
                                 "expect text /Setting/panel/titleBar/lblTitle 设置\n"
                                 "expect text BtnLanguage 简体中文\n"
                                 "expect nopref ChosenLanguage\n"
                                 "click BtnLanguage\n"
                                 "waitfor 1 view LanguageSelect\n"
                                 "expect text Language1 English\n"  // each language in itself
                                 "expect text Language4 日本語\n"
                                 "expect active Language2/picCurrent\n"
                                 "expect noactive Language1/picCurrent\n"
                                 "click Language6\n"
                                 "expect text /Setting/panel/titleBar/lblTitle EINSTELLUNGEN\n"  // at once
                                 "expect text BtnLanguage Deutsch\n"
                                 "expect text /Setting/panel/BtnSoundRow/lbl Sound\n"
                                 "expect pref ChosenLanguage 9\n"
                                 "waitfor 2 noview LanguageSelect\n"
                                 "click BtnLanguage\n"
                                 "waitfor 1 view LanguageSelect\n"
                                 "click Language1\n"
                                 "expect text /Setting/panel/titleBar/lblTitle SETTINGS\n"
                                 "expect pref ChosenLanguage 0\n"
                                 "quit\n"));
  EXPECT_SESSION_OK(session.Play(kOpenSettings +
                                 "expect text /Setting/panel/titleBar/lblTitle SETTINGS\n"
                                 "expect text BtnLanguage English\n"
                                 "quit\n"));

  const std::pair<const char*, const char*> systems[] = {
      {"ja_JP.UTF-8", "設定"}, {"ko_KR.UTF-8", "설정"}, {"zh_TW.UTF-8", "設定"}, {"fr_FR.UTF-8", "RÉGLAGES"},
      {"tr_TR.UTF-8", "AYARLAR"}, {"ru_RU.UTF-8", "НАСТРОЙКИ"}, {"nl_NL.UTF-8", "SETTINGS"}};  // no Dutch: English
  for (const auto& [system, title] : systems) {
    GameSession first;
    first.systemLanguage = system;
    EXPECT_SESSION_OK(first.Play(kOpenSettings + "expect text /Setting/panel/titleBar/lblTitle " + title + "\nquit\n"))
        << system;
  }
}

// docs/screens/languages.script without its screenshots: the guide, level 1 with its
// hint card, the pause card, the revive offer, the result, the main screen and the
// endless card, the settings, the language picker and the shop's two tabs, each with
// `expect glyphs`.
std::string ScreensScript() {
  std::ifstream in(CC_SOURCE_DIR "/docs/screens/languages.script");
  std::string script, line;
  while (std::getline(in, line))
    if (!line.starts_with("screenshot")) script += line + "\n";
  return script;
}

class EveryLanguage : public testing::TestWithParam<const char*> {};

TEST_P(EveryLanguage, EveryScreenOfAFirstSessionDrawsEveryCharacter) {
  const std::string script = ScreensScript();
  ASSERT_NE(script.find("expect glyphs"), std::string::npos);
  GameSession session;
  session.systemLanguage = GetParam();
  EXPECT_SESSION_OK(session.Play(script));
}

// Every language of content/tables/Language_Config.csv, as a system names it.
INSTANTIATE_TEST_SUITE_P(Offered, EveryLanguage,
                         testing::Values("en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8",
                                         "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "pt_BR.UTF-8",
                                         "ru_RU.UTF-8", "tr_TR.UTF-8", "ar_EG.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& language) {
                           return std::string(language.param).substr(0, 5);
                         });

}  // namespace
