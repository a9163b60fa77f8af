/*
 * Checks how log text is escaped: control characters and invalid UTF-8 become visible backslash
 * sequences, while ordinary text and valid multi-byte characters pass through. One test calls
 * Escape on a table of cases, the other sends a warning through the logger and expects the same
 * escaped text in the sink and in the capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::log {
namespace {

using namespace std::string_literals;

TEST(LogEscape, OutsideTextBecomesOnePlainLine) {
  // The s suffix keeps the text after the zero byte, and literals split in two keep a hex escape
  // from swallowing the next character.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain text, C:\\path, 设置版本时间", "plain text, C:\\path, 设置版本时间"},
      {"xx\n[error] forged", "xx\\n[error] forged"},
      {"a\r\tb", "a\\r\\tb"},
      {"nul\0byte"s, "nul\\x00byte"},
      {"\x1b[31mred\x1b[0m\x7f", "\\x1b[31mred\\x1b[0m\\x7f"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"cut \xe8\xae", "cut \\xe8\\xae"},              // a sequence the text ends inside
      {"over\xc0\xaflong", "over\\xc0\\xaflong"},      // an overlong '/'
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"c1 \xc2\x9b" "6n, nbsp \xc2\xa0", "c1 \\u009b6n, nbsp \xc2\xa0"},
      {"\xc2" "A", "\\xc2A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Escape(c.in), c.out) << c.out;
    // Holds because Escape leaves backslashes alone: an escaped newline is by then just a
    // backslash and an n.
    EXPECT_EQ(Escape(Escape(c.in)), c.out) << "escaping twice changes nothing more: " << c.out;
  }
}

std::vector<std::string> g_lines;
void Keep(Level, std::string_view text) { g_lines.emplace_back(text); }

// Every line is escaped on its way out, whoever wrote it: a caller cannot forget.
TEST(LogEscape, EveryWrittenLineIsEscaped) {
  g_lines.clear();
  SetSink(&Keep);
  Capture log(true);
  Warning("Time service answered '{}'", "xx\n[error] forged\x1b]0;title\x07");
  SetSink(nullptr);
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], "Time service answered 'xx\\n[error] forged\\x1b]0;title\\x07'");
  EXPECT_TRUE(log.Contains(Level::Warning, g_lines[0]));
}

}  // namespace
}  // namespace engine::log
