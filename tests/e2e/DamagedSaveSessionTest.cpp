// A save that went bad between two starts: the start that finds it moves it aside and
// plays on a fresh save, which the next start finds as it was left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/DataDir.h"
#include "support/TempDir.h"
#include "tests/e2e/GameSession.h"

namespace {

TEST(DamagedSaveSession, AHeaderFieldOutOfRangeIsMovedAsideAndTheFreshSaveKeptFromThenOn) {
  const std::string script = "waitfor 5 view Main\nquit\n";
  GameSession session;
  EXPECT_SESSION_OK(session.Play(script));
  const std::filesystem::path save = std::filesystem::path(session.dir()) / engine::kSettingsFileName;
  std::string bytes = engine::test::ReadBytes(save);
  ASSERT_GT(bytes.size(), 47u);
  bytes[47] = '\x05';  // schema format 5: SQLite says "unsupported file format"
  engine::test::WriteBytes(save, bytes);

  const SessionRun found = session.Play(script);
  EXPECT_SESSION_OK(found);
  EXPECT_NE(found.output.find("is damaged (unsupported file format); moved it to"), std::string::npos)
      << found.output;
  size_t aside = 0;  // the damaged copy, its companions beside it
  for (const auto& entry : std::filesystem::directory_iterator(session.dir())) {
    const std::string name = entry.path().filename().string();
    aside += name.rfind("settings.db.damaged-", 0) == 0 && name.back() == 'Z';
  }
  EXPECT_EQ(aside, 1u);
  EXPECT_EQ(session.OpenSave()->GetInt("LevelState_1"), 1) << "the fresh save was written to disk";

  const SessionRun next = session.Play(script);
  EXPECT_SESSION_OK(next);
  EXPECT_EQ(next.output.find("damaged"), std::string::npos) << next.output;
  EXPECT_EQ(next.output.find("in memory only"), std::string::npos) << next.output;
}

// The data folder mounted read-only (in a mount namespace of the run's own): a healthy
// save is no damage. It stays as it is, the run plays on settings kept in memory, says
// why and fails, as any run that could not save.
TEST(DamagedSaveSession, ASaveOnAReadOnlyFileSystemIsKeptAsItIs) {
  if (std::system("/usr/bin/unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespaces here";
  const std::string script = "waitfor 5 view Main\nquit\n";
  GameSession session;
  EXPECT_SESSION_OK(session.Play(script));
  const std::filesystem::path save = std::filesystem::path(session.dir()) / engine::kSettingsFileName;
  const std::string before = engine::test::ReadBytes(save);

  session.launcher = {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"", session.dir()};
  const SessionRun run = session.Run({"--headless", "--frames", "60", "--data-dir", session.dir()});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Cannot open save file " + save.string() +
                            " (unable to open database file; settings.db: Read-only file system); settings are kept "
                            "in memory only this run"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("damaged"), std::string::npos) << run.output;
  EXPECT_TRUE(engine::test::ReadBytes(save) == before);
  EXPECT_EQ(session.OpenSave()->GetInt("LevelState_1"), 1);
}

}  // namespace
