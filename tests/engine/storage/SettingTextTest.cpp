/*
 * Round-trips settings through their text form, first single values, then whole maps with a key, a
 * tab and a value on each line. Unreadable text is refused: a single value yields no result, while
 * a map skips the line, reports its number and reads on.
 */
#include "engine/storage/SettingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(SettingText, EveryValueReadsBackExactly) {
  const SettingValue values[] = {
      int32_t{0}, int32_t{-1}, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
      0.1f, 0.75f, -0.0f, 1e-45f /* smallest denormal */, std::numeric_limits<float>::max(),
      std::numeric_limits<float>::infinity(), std::string(), std::string("i:5"), std::string("Ünïcode ✓\n")};
  for (const SettingValue& v : values) {
    const std::string text = EncodeSetting(v);
    const auto back = ParseSetting(text);
    ASSERT_TRUE(back) << text;
    // The string "i:5" must come back as a string, not as the integer 5.
    EXPECT_EQ(back->index(), v.index()) << text;
    if (const float* f = std::get_if<float>(&v)) {
      // -0.0f equals 0.0f, so only the sign bit shows a lost minus.
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(*back))) << text;
    }
    EXPECT_EQ(*back, v) << text;
  }
}

TEST(SettingText, TextInNoneOfTheFormsIsRefused) {
  // i:2147483648 is one past the int32_t maximum, and f:1e39 exceeds the largest float, about
  // 3.4e38.
  for (const char* text : {"", "i", "5", "i:", "i:12a", "i: 12", "i:2147483648", "f:", "f:abc", "f:1.5x", "f:1e39", "f: 1",
                           "q:1", "I:1"})
    EXPECT_FALSE(ParseSetting(text)) << '"' << text << '"';
}

TEST(SettingText, AWholeSaveReadsBackExactlyWhateverItsKeysAndTextsHold) {
  const SettingMap save = {{"CurrLevel", int32_t{7}},
                           {"Volume", 0.75f},
                           {"Name", std::string("tab\there\nnew line\r\\ back\\t")},
                           {"key\twith\\odd\nbytes", std::string("\xE4\xB8\xAD")},
                           {"Empty", std::string()}};
  const std::string text = EncodeSettings(save);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;  // one line a setting
  SettingMap back;
  EXPECT_EQ(ParseSettings(text, back), 0);
  EXPECT_EQ(back, save);
}

TEST(SettingText, ASaveLineThatDoesNotReadIsSkippedAndNamed) {
  SettingMap back;
  std::vector<int> bad;
  // Counting from 1: the second line has no tab, the third an unknown type letter, the fourth an
  // empty key, the fifth an unknown escape; the first and sixth both set A.
  const int skipped = ParseSettings("A\ti:1\nno tab\nB\tq:2\n\ti:3\nC\ts:bad \\x escape\nA\ti:4", back,
                                    [&](int line, std::string_view) { bad.push_back(line); });
  EXPECT_EQ(skipped, 4);
  EXPECT_EQ(bad, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(back, (SettingMap{{"A", int32_t{4}}}));  // the later line of a key wins
}

}  // namespace
}  // namespace engine
