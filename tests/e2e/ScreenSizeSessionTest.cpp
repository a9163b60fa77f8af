// On every phone shape, from 9:22 to 3:4, and in a wide window, the camera shows the
// whole course width, wall face to wall face, over the whole height below the HUD's
// band: at the start of level 2 and of an endless run, and after the climb has begun;
// and a level's hint covers none of the course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/GameSession.h"

namespace {

class ScreenSizeSession : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenSizeSession, TheCourseFitsBelowTheHudInLevelTwoAndInTheEndlessMode) {
  GameSession session;
  {
    const auto save = session.OpenSave();
    save->SetInt("NewUserGuide", 0);
    save->SetInt("CurrLevel", 2);
    save->SetInt("LevelState_1", 2);
    save->SetInt("LevelState_2", 1);
  }
  const std::vector<std::string> size = {"--size", GetParam()};
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                     "click Level2/picBG\n"
                                     "waitfor 2 view BattleUI\n"
                                     "waitfor 2 courseinview\n"
                                     "bot play\n"
                                     "wait 3\n"
                                     "expect courseinview\n"
                                     "quit\n",
                                 size));
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                     "click Button3/picBg\n"
                                     "click btnPlay\n"
                                     "waitfor 2 view BattleUI\n"
                                     "waitfor 2 courseinview\n"
                                     "quit\n",
                                 size));
}

// The first level of an idea shows it before the first tap, its card at the course's
// foot over no cannon and its ghost flying the shots; the first tap takes both away.
TEST_P(ScreenSizeSession, TheHintCoversNoCannonAndGoesAtTheFirstTap) {
  for (const int level : {4, 84}) {
    GameSession session;
    {
      const auto save = session.OpenSave();
      save->SetInt("NewUserGuide", 0);
      save->SetInt("CurrLevel", level);
      for (int cleared = 1; cleared < level; ++cleared) save->SetInt("LevelState_" + std::to_string(cleared), 2);
      save->SetInt("LevelState_" + std::to_string(level), 1);
    }
    const std::string cell = "Level" + std::to_string(level) + "/picBG";
    EXPECT_SESSION_OK(session.Play(kPastTheCover + "click " + cell +
                                       "\n"
                                       "waitfor 2 view BattleUI\n"
                                       "waitfor 3 object HintGhost\n"
                                       "expect hintclear\n"
                                       "bot play\n"
                                       "waitfor 3 flying\n"
                                       "wait 0.1\n"
                                       "expect noactive GroupHint\n"
                                       "quit\n",
                                   {"--size", GetParam()}))
        << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizeSession,
                         ::testing::Values("720x1280", "1080x2400", "1080x2340", "1170x2532", "1536x2048",
                                           "1080x2640", "1600x900"),
                         [](const ::testing::TestParamInfo<const char*>& size) { return std::string(size.param); });

}  // namespace
