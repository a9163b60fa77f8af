#include "game/dev/bot/Economy.h"

#include <gtest/gtest.h>

namespace {

EconomyRules NoExtras() {
  EconomyRules r;
  r.resultBonus = {10, 0};
  return r;
}

// Gold skins are bought cheapest first, each as soon as the gold is there, on either
// path; a skin for a level is owned with that level; video and endless skins and levels
// beyond the course are not in reach.
TEST(Economy, SkinsComeWithinReachInPriceOrderOnEitherPath) {
  const std::vector<double> gold(10, 10);  // ten levels of ten coins
  const std::vector<EconomySkin> skins = {{1, "free", CurrencyType::Gold, 0},     {2, "dear", CurrencyType::Gold, 50},
                                          {3, "cheap", CurrencyType::Gold, 20},   {4, "video", CurrencyType::Video, 1},
                                          {5, "level", CurrencyType::Level, 4},   {6, "best", CurrencyType::EndlessBest, 9},
                                          {7, "far", CurrencyType::Level, 11},    {8, "never", CurrencyType::Gold, 500}};
  const std::vector<SkinReach> reach = Economy::Play(gold, skins, NoExtras(), 1);
  ASSERT_EQ(reach.size(), skins.size());
  const auto at = [&](int id) { return std::make_pair(reach[static_cast<size_t>(id - 1)].coinsOnly,
                                                      reach[static_cast<size_t>(id - 1)].withVideos); };
  EXPECT_EQ(at(3), std::make_pair(2, 1));  // 20: coins alone after level 2, with the first bonus after level 1
  EXPECT_EQ(at(2), std::make_pair(7, 5));  // 20 + 50: 70 coins by level 7; with the bonuses (10, 0, ...) by level 5
  EXPECT_EQ(at(5), std::make_pair(4, 4));
  for (int id : {1, 4, 6, 7, 8}) EXPECT_EQ(at(id), std::make_pair(0, 0)) << id;
}

// The box as the game offers it: its chance grows by the rule of the games played and
// starts again once a box is taken; a box pays its gold times the drawn multiple.
TEST(Economy, TheVideoPathAddsResultBonusesAndBoxesOnly) {
  EconomyRules rules;
  rules.resultBonus = {5};
  rules.boxGold = 100;
  rules.boxChance = {{2, 1.0f}, {1000, 0.0f}};  // a sure box after the first two games, none after
  rules.boxMultiple = {3, 3};
  const auto earned = Economy::Earned({1, 1, 1, 1}, rules, 7);
  ASSERT_EQ(earned.size(), 4u);
  EXPECT_EQ(earned[3].first, 4);
  EXPECT_EQ(earned[0].second, 1 + 5 + 300);
  EXPECT_EQ(earned[1].second, 2 * 6 + 600);
  EXPECT_EQ(earned[3].second, 4 * 6 + 600);
}

}  // namespace
