/*
 * Appends lines to size-limited files in a temporary directory and reads back what each file
 * holds. A file that would outgrow maxBytes is moved to a numbered name, higher numbers being
 * older, and a new one is started. The tests also cover what an earlier run left behind, failed
 * opens and writes, and the log writing through such a file.
 */
#include "engine/platform/RotatingFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

class RotatingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not meet in one directory; what an interrupted run
    // left there is removed first.
    dir = std::filesystem::temp_directory_path() /
          ("cc-rotating-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path File(const std::string& name) const { return dir / name; }

  std::filesystem::path dir;
};

TEST_F(RotatingFileTest, KeepsTheNewestLinesInAFewFilesOfAtMostTheSize) {
  {
    // Each line is 5 bytes, so two fill a file and the third moves it on. keptFiles counts a.log
    // itself: three files hold the last five of seven lines.
    RotatingFile file(File("a.log"), {.maxBytes = 10, .keptFiles = 3});
    for (const char* line : {"1111\n", "2222\n", "3333\n", "4444\n", "5555\n", "6666\n", "7777\n"})
      ASSERT_TRUE(file.Append(line)) << file.error();
  }
  EXPECT_EQ(Read(File("a.log")), "7777\n");
  EXPECT_EQ(Read(File("a.log.1")), "5555\n6666\n");
  EXPECT_EQ(Read(File("a.log.2")), "3333\n4444\n");
  EXPECT_FALSE(std::filesystem::exists(File("a.log.3")));  // 1111 and 2222 are dropped
}

TEST_F(RotatingFileTest, ALaterRunCountsWhatTheFileHoldsAlready) {
  std::ofstream(File("a.log"), std::ios::binary) << "12345678\n";
  // The file already holds 9 bytes; 5 more would make 14, past 10, so it is moved aside before the
  // write.
  RotatingFile file(File("a.log"), {.maxBytes = 10, .keptFiles = 2});
  ASSERT_TRUE(file.Append("next\n"));
  EXPECT_EQ(Read(File("a.log.1")), "12345678\n");
  EXPECT_EQ(Read(File("a.log")), "next\n");
}

TEST_F(RotatingFileTest, ALineLongerThanTheSizeIsWrittenWholeInAFileOfItsOwn) {
  RotatingFile file(File("a.log"), {.maxBytes = 4, .keptFiles = 2});
  ASSERT_TRUE(file.Append("ab\n"));
  // No file of 4 bytes can hold these 12, so the line goes over the limit rather than being split.
  ASSERT_TRUE(file.Append("a long line\n"));
  EXPECT_EQ(Read(File("a.log")), "a long line\n");
  EXPECT_EQ(Read(File("a.log.1")), "ab\n");
}

TEST_F(RotatingFileTest, OneKeptFileStartsAfresh) {
  RotatingFile file(File("a.log"), {.maxBytes = 6, .keptFiles = 1});
  ASSERT_TRUE(file.Append("abc\n"));
  // 4 + 4 bytes exceed 6, and with a single kept file the old content is dropped instead of
  // renamed.
  ASSERT_TRUE(file.Append("def\n"));
  EXPECT_EQ(Read(File("a.log")), "def\n");
  EXPECT_FALSE(std::filesystem::exists(File("a.log.1")));
}

TEST_F(RotatingFileTest, AFailureNamesTheFileAndALaterAppendTriesAgain) {
  RotatingFile file(File("missing/a.log"));
  EXPECT_FALSE(file.Append("lost\n"));
  EXPECT_NE(file.error().find("missing/a.log"), std::string::npos) << file.error();
  std::filesystem::create_directories(File("missing"));
  // The same object recovers once the directory exists, but the line that failed is not written
  // later.
  EXPECT_TRUE(file.Append("kept\n"));
  EXPECT_EQ(Read(File("missing/a.log")), "kept\n");
}

// A line cut short (the disk filled up mid-line, or the game was killed) is ended before
// the next is added, by this run or the next one, so no two lines ever run together.
TEST_F(RotatingFileTest, ALineLeftCutShortIsEndedBeforeTheNext) {
  {
    // The temporary stream closes at the end of this statement, so the cut line is on disk before
    // the RotatingFile looks at it.
    std::ofstream(File("cut.jsonl"), std::ios::binary) << "{\"t\":1}\n{\"t\":17990";
    RotatingFile file(File("cut.jsonl"));
    ASSERT_TRUE(file.Append("{\"t\":2}\n"));
    EXPECT_EQ(Read(File("cut.jsonl")), "{\"t\":1}\n{\"t\":17990\n{\"t\":2}\n");
  }
  // A write the disk takes only part of, in a child so the file size limit stays there.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process at the size limit; ignored, the write fails and
    // Append can report it.
    signal(SIGXFSZ, SIG_IGN);
    RotatingFile file(File("full.jsonl"));
    const bool first = file.Append("{\"t\":1}\n");
    // The first line takes 8 bytes, which leaves 4 of the 12 for the second.
    const rlimit full{12, 12};  // the second line stops after four of its bytes
    setrlimit(RLIMIT_FSIZE, &full);
    const bool second = file.Append("{\"t\":2}\n");
    // Leaves without running the parent's test teardown or exit handlers in the child; the result
    // travels in the exit status.
    _exit(first && !second ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the second line was written whole";
  ASSERT_EQ(Read(File("full.jsonl")), "{\"t\":1}\n{\"t\"");
  // A new object stands for the next run, which has to learn from the file itself that its last
  // line was never ended.
  RotatingFile next(File("full.jsonl"));
  ASSERT_TRUE(next.Append("{\"t\":3}\n"));
  EXPECT_EQ(Read(File("full.jsonl")), "{\"t\":1}\n{\"t\"\n{\"t\":3}\n");
}

// A FIFO in the file's place would block the open until someone reads it.
TEST_F(RotatingFileTest, AFifoInItsPlaceIsNotOpened) {
  ASSERT_EQ(mkfifo(File("a.log").c_str(), 0600), 0);
  RotatingFile file(File("a.log"));
  alarm(10);  // an open that blocks ends the test instead of hanging it
  EXPECT_FALSE(file.Append("lost\n"));
  // A pending alarm would kill the whole test program during a later test.
  alarm(0);
  EXPECT_EQ(file.error(), "cannot open " + File("a.log").string() + ": it is a FIFO, not a regular file");
}

TEST_F(RotatingFileTest, TheLogKeepsItsLinesWithTheirLevelInARotatingFile) {
  log::KeepFile(File("game.log"), {.maxBytes = 200, .keptFiles = 2});
  // Twenty lines of at least 17 bytes come to 350 or more, too much for one file of 200, so the
  // log has to rotate.
  for (int i = 0; i < 20; ++i) log::Warning("line {}", i);
  // An empty path makes the log let go of the file, before the directory is removed and other
  // tests log.
  log::KeepFile({});
  log::Info("after the file was let go");

  const std::string newest = Read(File("game.log"));
  EXPECT_NE(newest.find("[warning] line 19\n"), std::string::npos) << newest;
  EXPECT_EQ(newest.find("after the file"), std::string::npos);
  EXPECT_LE(newest.size(), 200u);
  EXPECT_LE(std::filesystem::file_size(File("game.log.1")), 200u);
  EXPECT_FALSE(std::filesystem::exists(File("game.log.2")));
}

}  // namespace
}  // namespace engine
