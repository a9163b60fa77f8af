/*
 * Checks the analytics sink that appends each event to a file as one JSON object per line. The
 * fixture gives each test an empty directory and a clock that stands still, so whole lines can be
 * compared as text. The tests cover appending across sinks, escaping, recovery from a file that
 * cannot be written, and rotation by size.
 */
#include "engine/hosts/desktop/JsonLinesAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("cc-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The sink appends, so lines left by an interrupted run would spoil the counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Local time is set eight hours ahead, so a stamp taken from it would read 1700028800 instead
    // of 1700000000.
    InstallClock(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1'700'000'000), 8 * 3600 * kTicksPerSecond));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Reads the lines without their newlines; a file that cannot be opened gives an empty list.
  std::vector<std::string> Lines(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
};

TEST_F(JsonLinesAnalyticsTest, BothFormsAppendOneObjectPerLine) {
  const auto file = dir / "a.jsonl";
  {
    JsonLinesAnalytics sink(file);
    sink.LogEvent("entergametotal");
    sink.LogEvent("enterlevel", "3");
  }
  JsonLinesAnalytics(file).LogEvent("faildLevel", "3");  // a later run appends
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"t":1700000000,"key":"entergametotal"})");  // universal time, not local
  EXPECT_EQ(lines[1], R"({"t":1700000000,"key":"enterlevel","value":"3"})");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["key"], "faildLevel");
}

TEST_F(JsonLinesAnalyticsTest, TextIsEscapedAndStaysValidUtf8) {
  const auto file = dir / "a.jsonl";
  JsonLinesAnalytics sink(file);
  // A raw newline here would split the point over two lines, which the line count below would
  // show.
  sink.LogEvent("quote\"back\\slash", "line\nbreak\ttab 设置 \x01");
  sink.LogEvent("broken", std::string("\xff\xfe", 2));
  // The sink is still alive, so each point must have reached the file by the time LogEvent
  // returns.
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["key"], "quote\"back\\slash");
  EXPECT_EQ(first["value"], "line\nbreak\ttab 设置 \x01");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], "\xEF\xBF\xBD\xEF\xBF\xBD");  // two U+FFFD
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileIsReportedOnceAndSwallowed) {
  JsonLinesAnalytics sink(dir / "missing-dir" / "a.jsonl");
  // Capturing starts after construction, so the one error counted below comes from the two
  // LogEvent calls.
  log::Capture log;
  EXPECT_NO_THROW(sink.LogEvent("a"));
  EXPECT_NO_THROW(sink.LogEvent("b", "1"));
  EXPECT_EQ(log.Count(log::Level::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("missing-dir"));

  std::filesystem::create_directories(dir / "missing-dir");  // writable again: points flow
  sink.LogEvent("c");
  // Only "c" is there: the sink tries the file again for a new point, but the two that failed were
  // dropped, not queued.
  EXPECT_EQ(Lines(dir / "missing-dir" / "a.jsonl").size(), 1u);
}

TEST_F(JsonLinesAnalyticsTest, RotatesAtASizeAndNeverSplitsAPoint) {
  const auto file = dir / "a.jsonl";
  {
    // A point takes 48 or 49 bytes with its newline, so four fit in 200 and twenty points need
    // several rotations.
    JsonLinesAnalytics sink(file, {.maxBytes = 200, .keptFiles = 2});
    for (int i = 0; i < 20; ++i) sink.LogEvent("enterlevel", std::to_string(i));
  }
  const auto newest = Lines(file);
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(nlohmann::json::parse(newest.back())["value"], "19");
  for (const auto& kept : {file, std::filesystem::path(file.string() + ".1")}) {
    EXPECT_LE(std::filesystem::file_size(kept), 200u);
    for (const auto& line : Lines(kept)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
  // The two kept files include the one being written, so ".1" is the oldest that may remain.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}

}  // namespace
}  // namespace engine
