// The sound and music switches of the settings screen, across a restart.
#include <gtest/gtest.h>

#include "tests/e2e/GameSession.h"

namespace {

const std::string kOpenSettings = kPastTheCover +
                                  "click Setting\n"
                                  "waitfor 1 view Setting\n";

TEST(SettingsSession, SwitchesTurnedOffStayOffAfterARestartUntilTurnedBackOn) {
  GameSession session;
  EXPECT_SESSION_OK(session.Play(kOpenSettings +
                                 "expect active BtnSound/Open\n"
                                 "expect noactive BtnSound/Close\n"
                                 "expect active BtnMusic/Open\n"
                                 "expect noactive BtnMusic/Close\n"
                                 "expect nopref SoundKey\n"  // on until first switched
                                 "expect nopref MusicKey\n"
                                 "click BtnSound\n"
                                 "expect active BtnSound/Close\n"
                                 "expect noactive BtnSound/Open\n"
                                 "expect active BtnMusic/Open\n"  // the other switch is left alone
                                 "expect pref SoundKey 0\n"
                                 "expect nopref MusicKey\n"
                                 "click BtnMusic\n"
                                 "expect active BtnMusic/Close\n"
                                 "expect noactive BtnMusic/Open\n"
                                 "expect pref MusicKey 0\n"
                                 "click PicClose\n"
                                 "waitfor 2 noview Setting\n"
                                 "quit\n"));
  {
    const auto save = session.OpenSave();
    EXPECT_EQ(save->GetInt("SoundKey"), 0);
    EXPECT_EQ(save->GetInt("MusicKey"), 0);
  }

  EXPECT_SESSION_OK(session.Play(kOpenSettings +
                                 "expect active BtnSound/Close\n"
                                 "expect noactive BtnSound/Open\n"
                                 "expect active BtnMusic/Close\n"
                                 "expect noactive BtnMusic/Open\n"
                                 "expect pref SoundKey 0\n"
                                 "click BtnSound\n"
                                 "click BtnMusic\n"
                                 "expect active BtnSound/Open\n"
                                 "expect active BtnMusic/Open\n"
                                 "expect pref SoundKey 1\n"
                                 "expect pref MusicKey 1\n"
                                 "quit\n"));
  const auto save = session.OpenSave();
  EXPECT_EQ(save->GetInt("SoundKey"), 1);
  EXPECT_EQ(save->GetInt("MusicKey"), 1);
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "entergametotal"}));
}

}  // namespace
