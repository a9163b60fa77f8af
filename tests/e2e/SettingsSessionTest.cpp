// The sound and music switches of the settings screen, across a restart.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/e2e/GameSession.h"

namespace {

// Both launches of the test begin with these steps, because the restart has to open the view
// again. The wait lets the view appear before its switches are checked.
const std::string kOpenSettings = kPastTheCover +
                                  "click Setting\n"
                                  "waitfor 1 view Setting\n";

// Checks that a switch shows exactly one of its two images, "Open" when it is on.
std::string Shows(const char* button, bool on) {
  // Checking both images rules out showing both or neither. For BtnSound and true it yields
  // "expect active BtnSound/Open" and "expect noactive BtnSound/Close".
  return fmt::format("expect active {0}/{1}\nexpect noactive {0}/{2}\n", button, on ? "Open" : "Close",
                     on ? "Close" : "Open");
}

// Both launches share one GameSession, so the second starts from the save the first one left.
TEST(SettingsSession, SwitchesTurnedOffStayOffAfterARestartUntilTurnedBackOn) {
  GameSession session;
  EXPECT_SESSION_OK(session.Play(kOpenSettings + Shows("BtnSound", true) + Shows("BtnMusic", true) +
                                 "expect nopref SoundKey\n"  // on until first switched
                                 "expect nopref MusicKey\n"
                                 "click BtnSound\n" +
                                 Shows("BtnSound", false) + Shows("BtnMusic", true) +  // the other is left alone
                                 "expect pref SoundKey 0\n"
                                 "expect nopref MusicKey\n"
                                 "click BtnMusic\n" +
                                 Shows("BtnMusic", false) +
                                 "expect pref MusicKey 0\n"
                                 "click PicClose\n"
                                 "waitfor 2 noview Setting\n"
                                 "quit\n"));
  // The script checked the key inside the running game. This reads the save after the quit, so the
  // change must have been stored.
  EXPECT_EQ(session.OpenSave()->GetInt("SoundKey"), 0);
  EXPECT_EQ(session.OpenSave()->GetInt("MusicKey"), 0);

  // The switches show off before any click here, so the state comes from the save. Switching on
  // again stores 1 and does not remove the key.
  EXPECT_SESSION_OK(session.Play(kOpenSettings + Shows("BtnSound", false) + Shows("BtnMusic", false) +
                                 "click BtnSound\n"
                                 "click BtnMusic\n" +
                                 Shows("BtnSound", true) + Shows("BtnMusic", true) +
                                 "expect pref SoundKey 1\n"
                                 "expect pref MusicKey 1\n"
                                 "quit\n"));
  EXPECT_EQ(session.OpenSave()->GetInt("SoundKey"), 1);
  EXPECT_EQ(session.OpenSave()->GetInt("MusicKey"), 1);
  // Points add up over launches: one for each start and none for a switch.
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "entergametotal"}));
}

}  // namespace
