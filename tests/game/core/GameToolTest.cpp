/*
 * Pins down the helpers of GameTool and NumberText: amounts shortened with unit suffixes, hex
 * colours, lenient number parsing, number text, vector text and lookup of objects by path. Most
 * tests run a table of inputs and print the input when a case fails. Bad input gives a fallback
 * such as white, zero or null, with a warning logged for colours and lookups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/core/GameTool.h"
#include "game/core/MonoBase.h"
#include "game/core/NumberText.h"

namespace {

// Three digits are kept: 1.50K, 12.3K, 123K. Halves round away from zero (0.5 gives 1, -3.5 gives
// -4), but a scaled value of 100 or more loses its fraction, so 999999 is 999K. Past the last unit
// the number itself grows: 1e186 / 1e180 gives 1000000cd.
TEST(GameToolTest, GoldToStringExamples) {
  const struct {
    double gold;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},         {999.4, "999"},        {999.6, "1000"},      {1000, "1.00K"},
      {1500, "1.50K"},   {1005, "1.01K"},      {12345, "12.3K"},      {12350, "12.4K"},     {99960, "100.0K"},
      {123456, "123K"},  {999999, "999K"},     {1000000, "1.00M"},    {1234567, "1.23M"},   {1e9, "1.00B"},
      {1e12, "1.00T"},   {1e15, "1.00aa"},     {2.5e16, "25.0aa"},    {1e90, "1.00az"},     {1e93, "1.00ba"},
      {1e180, "1.00cd"}, {1e186, "1000000cd"}, {0.5, "1"},            {-3.5, "-4"},         {-0.2, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTool::GoldToString(c.gold), c.text) << c.gold;
}

// Infinity stays infinite however often it is divided by 1000, so no unit can fit it.
TEST(GameToolTest, GoldToStringOfInfinityEnds) {
  EXPECT_EQ(GameTool::GoldToString(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(GameToolTest, UnitSuffixes) {
  EXPECT_EQ(GameTool::dicUnitAbbreviate.size(), 60u);
  // From 5 on, n - 5 is split by 26 into two letters: 31 gives 26, so "ba"; 60 gives 55 = 2 * 26 +
  // 3, so "cd".
  const std::pair<int, const char*> cases[] = {{1, "K"},  {4, "T"},  {5, "aa"}, {6, "ab"}, {30, "az"},
                                               {31, "ba"}, {56, "bz"}, {57, "ca"}, {60, "cd"}};
  for (auto [n, s] : cases) EXPECT_EQ(GameTool::dicUnitAbbreviate.at(n), s) << n;
}

TEST(GameToolTest, HexToColor) {
  const engine::Color red = GameTool::HexToColor("FF000080");
  EXPECT_EQ(red, engine::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(GameTool::HexToColor("00ff00ffEXTRA"), engine::Color(0, 1, 0, 1));
  // "#FF00008" has the full eight characters, so it is refused for its '#' and not for its length.
  for (const char* bad : {"", "FF00", "FF0000G0", "#FF00008"}) {
    engine::log::Capture log;
    EXPECT_EQ(GameTool::HexToColor(bad), engine::Color::White()) << bad;
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u) << bad;
  }
}

// A comma after a digit is dropped, not read as a decimal point, so "12,5" is 125. Text that is
// only partly a number gives 0, not its readable start: "12a" is 0, not 12. Overflow gives
// infinity and underflow 0.
TEST(GameToolTest, ToDoubleIsLenientAndLocaleFree) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"12,5", 125},      {"  -3.25 ", -3.25}, {"+7", 7},       {"1e3", 1000},   {"2.5E-2", 0.025},
      {".5", 0.5},      {"5.", 5},          {"1,234,567.5", 1234567.5},           {"abc", 0},      {"12a", 0},
      {"1e", 0},        {",5", 0},          {"1.2.3", 0},        {"- 1", 0},      {"1e400", INFINITY},
      {"1e-400", 0},    {"Infinity", INFINITY}, {"-infinity", -INFINITY},          {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTool::ToDouble(c.text), c.value) << '"' << c.text << '"';
  // NaN differs even from itself, so it cannot sit in the table above.
  EXPECT_TRUE(std::isnan(GameTool::ToDouble("NaN")));
}

TEST(NumberTextTest, GeneralIsShortestRoundTrip) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {1.5, "1.5"},     {-0.1, "-0.1"},     {0.0001, "0.0001"}, {0.00001, "1E-05"},
      {1e14, "100000000000000"}, {1e15, "1E+15"}, {1.5e300, "1.5E+300"}, {1700000000, "1700000000"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (auto [v, s] : cases) EXPECT_EQ(NumberText::General(v), s) << v;
}

TEST(GameToolTest, Vector3Text) {
  EXPECT_EQ(GameTool::Vector3ToString({1.234f, -0.005f, 10}), "1.23,0,10");
  EXPECT_EQ(GameTool::Vector3ToString({0.125f, 0.375f, -2.5f}), "0.12,0.38,-2.5");  // halves to even
  EXPECT_EQ(GameTool::StringToVector3("1.5,-2,3"), engine::Vec3(1.5f, -2, 3));
  // The unreadable y and the absent z both become 0.
  EXPECT_EQ(GameTool::StringToVector3("4,x"), engine::Vec3(4, 0, 0));
}

struct Label : MonoBase {};

TEST(GameToolTest, FindObjWalksPathsAndAnswersNullWhenMissing) {
  engine::Engine engine;
  auto& root = engine::CreateGameObject("View");
  auto& panel = engine::CreateGameObject("Panel");
  panel.SetParent(&root);
  auto& gold = engine::CreateGameObject("lblGold");
  gold.SetParent(&panel);
  auto& label = gold.AddComponent<Label>();

  // The path starts below the root, so "View" is not part of it.
  EXPECT_EQ(GameTool::FindObj<Label>(root.transform(), "Panel/lblGold"), &label);
  EXPECT_EQ(GameTool::FindObj<engine::GameObject>(root.transform(), "Panel"), &panel);
  engine::log::Capture log;
  EXPECT_EQ(GameTool::FindObj<Label>(root.transform(), "Panel/lblMissing"), nullptr);
  // Panel exists but carries no Label, which counts as a miss just like an absent object.
  EXPECT_EQ(GameTool::FindObj<Label>(root.transform(), "Panel"), nullptr);
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 2u);
}

}  // namespace
