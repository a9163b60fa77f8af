// Files a run writes on a disk that fills up: the run says which file it could not
// write and exits with an error, instead of reporting success over a cut-short file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/GameSession.h"

namespace {

TEST(FullDiskSession, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoPart) {
  GameSession session;
  session.launcher = FullDiskAt(16 * 1024);  // a frame's PNG takes more
  const std::string shot = session.dir() + "/shot.png";
  const SessionRun run = session.Run({"--headless", "--level", "1", "--frames", "30", "--screenshot", shot});
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(shot + ": cannot write the PNG"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(FullDiskSession, SettingsThatDoNotReachTheSaveFailTheRun) {
  GameSession session;
  EXPECT_SESSION_OK(session.Play("waitfor 5 view Main\nquit\n"));
  session.launcher = FullDiskAt(6 * 1024);  // below the save's own size
  // The player is told once, from the text table, and plays on.
  const SessionRun run = session.Play(kPastTheCover +
                                      "click Setting\nwaitfor 1 view Setting\nclick BtnSound\n"
                                      "waitfor 3 text lblText Progress can't be saved: storage is full or blocked\n"
                                      "click BtnSound\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("script"), std::string::npos) << run.output;  // every step held
  EXPECT_NE(run.output.find("settings of this run were not saved to " + session.dir() + "/settings.db"),
            std::string::npos)
      << run.output;
}

TEST(FullDiskSession, AnAnalyticsFileThatCannotBeWrittenFailsTheRunThatAskedForIt) {
  GameSession session;
  const std::string file = session.dir() + "/no-such-folder/points.jsonl";
  const SessionRun run = session.Play("waitfor 5 view Main\nquit\n", {"--analytics-out", file});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("analytics points could not be written to " + file), std::string::npos) << run.output;
}

}  // namespace
