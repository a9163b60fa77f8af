/*
 * Encodes setting values to text and parses them back, checking that both type and value survive,
 * then feeds the parser malformed text that it must refuse.
 */
#include "engine/storage/SettingText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_EQ(back->index(), v.index()) << text;
    if (const float* f = std::get_if<float>(&v)) {
      // Zero and negative zero compare equal, so the value comparison below would miss a lost
      // sign.
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(*back))) << text;
    }
    EXPECT_EQ(*back, v) << text;
  }
}

TEST(SettingText, TextInNoneOfTheFormsIsRefused) {
  // Two cases are well formed but out of range: 2147483648 is one above the int32_t maximum, and
  // 1e39 exceeds the largest float, about 3.4e38.
  for (const char* text : {"", "i", "5", "i:", "i:12a", "i: 12", "i:2147483648", "f:", "f:abc", "f:1.5x", "f:1e39", "f: 1",
                           "q:1", "I:1"})
    EXPECT_FALSE(ParseSetting(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
