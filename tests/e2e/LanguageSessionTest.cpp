// The language: the system's when the game has it, the player's choice in the settings
// from then on, across a restart.
#include <gtest/gtest.h>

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
                                 "expect text BtnLanguage 中文\n"
                                 "expect nopref ChosenLanguage\n"
                                 "click BtnLanguage\n"
                                 "expect text /Setting/panel/titleBar/lblTitle SETTINGS\n"  // at once, on the open card
                                 "expect text BtnLanguage English\n"
                                 "expect text /Setting/panel/BtnSoundRow/lbl Sound\n"
                                 "expect pref ChosenLanguage 0\n"
                                 "quit\n"));
  EXPECT_SESSION_OK(session.Play(kOpenSettings +
                                 "expect text /Setting/panel/titleBar/lblTitle SETTINGS\n"
                                 "expect text BtnLanguage English\n"
                                 "quit\n"));

  GameSession english;  // a system language the game does not have
  english.systemLanguage = "de_DE.UTF-8";
  EXPECT_SESSION_OK(english.Play(kOpenSettings + "expect text /Setting/panel/titleBar/lblTitle SETTINGS\nquit\n"));
}

}  // namespace
