/*
 * Checks a file that grows line by line and rotates by size: when the next line would take it past
 * maxBytes, the file becomes .1, an older .1 becomes .2, and what exceeds keptFiles is dropped.
 * Each test has its own temporary directory, emptied before and after. The last test drives the
 * same rotation through log::KeepFile.
 */
#include "engine/platform/RotatingFile.h"

#include <gtest/gtest.h>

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
    dir = std::filesystem::temp_directory_path() /
          ("cc-rotating-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An interrupted earlier run may have left files here, and their bytes would count towards the
    // limit.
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
    RotatingFile file(File("a.log"), {.maxBytes = 10, .keptFiles = 3});
    // Each line is 5 bytes: two fill a file to exactly 10, and a third would make 15, so it starts
    // a new file. After seven lines the current file holds only the seventh.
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
  RotatingFile file(File("a.log"), {.maxBytes = 10, .keptFiles = 2});
  // The file already holds 9 bytes, so 5 more would make 14 and it rotates first. Counting from
  // zero would put both lines in one file.
  ASSERT_TRUE(file.Append("next\n"));
  EXPECT_EQ(Read(File("a.log.1")), "12345678\n");
  EXPECT_EQ(Read(File("a.log")), "next\n");
}

TEST_F(RotatingFileTest, ALineLongerThanTheSizeIsWrittenWholeInAFileOfItsOwn) {
  RotatingFile file(File("a.log"), {.maxBytes = 4, .keptFiles = 2});
  ASSERT_TRUE(file.Append("ab\n"));
  // The 3 bytes already there are rotated out, then the 12-byte line goes unsplit into the empty
  // file although it exceeds maxBytes.
  ASSERT_TRUE(file.Append("a long line\n"));
  EXPECT_EQ(Read(File("a.log")), "a long line\n");
  EXPECT_EQ(Read(File("a.log.1")), "ab\n");
}

TEST_F(RotatingFileTest, OneKeptFileStartsAfresh) {
  RotatingFile file(File("a.log"), {.maxBytes = 6, .keptFiles = 1});
  ASSERT_TRUE(file.Append("abc\n"));
  // 4 + 4 bytes exceed 6, and with a single kept file the old content is discarded, not renamed.
  ASSERT_TRUE(file.Append("def\n"));
  EXPECT_EQ(Read(File("a.log")), "def\n");
  EXPECT_FALSE(std::filesystem::exists(File("a.log.1")));
}

TEST_F(RotatingFileTest, AFailureNamesTheFileAndALaterAppendTriesAgain) {
  RotatingFile file(File("missing/a.log"));
  EXPECT_FALSE(file.Append("lost\n"));
  EXPECT_NE(file.error().find("missing/a.log"), std::string::npos) << file.error();
  std::filesystem::create_directories(File("missing"));
  EXPECT_TRUE(file.Append("kept\n"));
  EXPECT_EQ(Read(File("missing/a.log")), "kept\n");
}

TEST_F(RotatingFileTest, TheLogKeepsItsLinesWithTheirLevelInARotatingFile) {
  log::KeepFile(File("game.log"), {.maxBytes = 200, .keptFiles = 2});
  // At least 350 bytes go in, which forces a rotation at 200 but still fits in two files.
  for (int i = 0; i < 20; ++i) log::Warning("line {}", i);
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
