// Start-up as a player meets it: the first start of a fresh install, a restart, and the
// application's trips to the background and its quit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "game/app/CommandLine.h"
#include "game/core/GameVersion.h"
#include "tests/e2e/GameSession.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(StartUpSession, FirstStartWritesDefaultsAndTheVersionTimeOnceAndARestartReadsThemBack) {
  GameSession session;
  const std::string script =
      "waitfor 5 view Main\n"
      "expect state Ready\n"
      "waitfor 2 noview LoadSceneUI\n"
      "quit\n";
  const SessionRun first = session.Play(script);
  EXPECT_SESSION_OK(first);
  EXPECT_EQ(Count(first.output, "设置版本时间"), 1u) << first.output;
  std::string versionTime;
  {
    const auto save = session.OpenSave();
    const auto stored = save->GetString(GameVersion());
    ASSERT_TRUE(stored) << "no version time saved";
    versionTime = *stored;
    EXPECT_EQ(save->GetInt("LevelState_1"), 1);  // level 1 open
    EXPECT_EQ(save->GetInt("IsUnlock_key_1"), 1);  // the free skin, worn
    EXPECT_EQ(save->GetInt("IsEquip_key_1"), 1);
    EXPECT_EQ(save->GetInt("NowLanguage"), 0);
    EXPECT_TRUE(save->HasKey("LastLoginTimeKey"));
  }
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal"}));

  const SessionRun second = session.Play(script);
  EXPECT_SESSION_OK(second);
  EXPECT_EQ(Count(second.output, "设置版本时间"), 0u) << second.output;
  EXPECT_EQ(session.OpenSave()->GetString(GameVersion()), versionTime);
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "entergametotal"}));

  // Both runs' lines are kept in the data folder as well.
  std::ifstream logFile(session.dir() + "/" + std::string(kGameName) + ".log", std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(logFile), {}};
  EXPECT_EQ(Count(log, "[info] 设置版本时间"), 1u) << log;
}

// The ad network's application key is a build setting kept out of source: no line of
// stderr or of the log file carries it.
TEST(StartUpSession, TapsMadeWhileTheGameStartsWaitForTheMainScreenAndComeInOrder) {
  GameSession session;
  session.OpenSave()->SetInt("NewUserGuide", 0);
  // Both before the main screen is up: the first lifts its cover, the second opens level 1.
  EXPECT_SESSION_OK(session.Play("expect noview Main\n"
                                 "tap 360 640\n"
                                 "tap 130 360\n"
                                 "expect noview Main\n"
                                 "waitfor 5 state Gameing\n"
                                 "quit\n"));
}

TEST(StartUpSession, TheAdKeyIsNeverLogged) {
  const std::string key = CC_AD_APP_KEY;
  ASSERT_FALSE(key.empty());
  GameSession session;
  const SessionRun run = session.Play("waitfor 5 view Main\nquit\n");
  EXPECT_SESSION_OK(run);
  EXPECT_EQ(run.output.find(key), std::string::npos) << run.output;
  std::ifstream logFile(session.dir() + "/" + std::string(kGameName) + ".log", std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(logFile), {}};
  EXPECT_NE(log.find("application key set"), std::string::npos) << log;
  EXPECT_EQ(log.find(key), std::string::npos) << log;
}

TEST(StartUpSession, OffLineTimeIsWrittenOnPauseAndOnQuit) {
  GameSession session;
  EXPECT_SESSION_OK(session.Play(
      "waitfor 5 view Main\n"
      "expect nopref OffLineTimeKey\n"
      "background\n"
      "expect pref OffLineTimeKey\n"
      "quit\n"));
  // Quitting writes it too: a start that never pauses leaves it after its quit.
  GameSession quitOnly;
  EXPECT_SESSION_OK(quitOnly.Play("waitfor 5 view Main\nexpect nopref OffLineTimeKey\nquit\n"));
  EXPECT_TRUE(quitOnly.OpenSave()->HasKey("OffLineTimeKey"));
}

TEST(StartUpSession, AFailedCheckEndsTheRunNamingTheLineAndWhatWasFound) {
  GameSession session;
  const SessionRun run = session.Play("waitfor 5 view Main\nexpect view Shop\nquit\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("run1.script:2: view Shop is not open (open: "), std::string::npos) << run.output;
}

}  // namespace
