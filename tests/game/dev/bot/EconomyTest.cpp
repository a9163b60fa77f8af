#include "game/dev/bot/Economy.h"

#include <gtest/gtest.h>

namespace {

EconomyRules NoBoxes(std::vector<int> bonus = {}) {
  EconomyRules r;
  r.resultBonus = std::move(bonus);
  r.revive = 100;
  return r;
}

// Gold skins are bought cheapest first, each as soon as the gold is there; a skin for a
// level comes with that level, one for stars with the level whose stars reach it; the
// player who watches owns a video skin from the first level and gets the result bonus;
// endless skins and levels past the course are on neither road.
TEST(Economy, EachRoadBuysCheapestFirstAndEarnsItsMilestones) {
  const std::vector<double> gold(10, 10);  // ten levels of ten gold
  const std::vector<EconomySkin> skins = {{1, "free", CurrencyType::Gold, 0},   {2, "dear", CurrencyType::Gold, 50},
                                          {3, "cheap", CurrencyType::Gold, 20}, {4, "video", CurrencyType::Video, 1},
                                          {5, "level", CurrencyType::Level, 4}, {6, "best", CurrencyType::EndlessBest, 9},
                                          {7, "far", CurrencyType::Level, 11},  {8, "never", CurrencyType::Gold, 500},
                                          {9, "stars", CurrencyType::Stars, 7}, {10, "all stars", CurrencyType::Stars, 21}};
  EconomyRules rules = NoBoxes({10, 0});
  rules.starsALevel = 2;
  const Progression plain = Economy::Play(gold, skins, rules, false, 1);
  const Progression watched = Economy::Play(gold, skins, rules, true, 1);
  EXPECT_EQ(plain.ownedAt, (std::vector<int>{0, 7, 2, 0, 4, 0, 0, 0, 4, 0}));    // 20 by level 2, 20 + 50 by level 7
  EXPECT_EQ(watched.ownedAt, (std::vector<int>{0, 5, 1, 1, 4, 0, 0, 0, 4, 0}));  // with 10 more every other level
  EXPECT_EQ(plain.earned.back(), 100);
  EXPECT_EQ(watched.earned.back(), 150);
  EXPECT_EQ(Economy::NewSkinLevels(skins, plain), (std::vector<int>{2, 4, 4, 7}));
}

// The box as the game offers it: its chance grows by the rule of the games played and
// starts again once a box is taken; a box pays its gold times the drawn multiple.
TEST(Economy, ThePlayerWhoWatchesOpensEveryBoxOffered) {
  EconomyRules rules = NoBoxes({5});
  rules.boxGold = 100;
  rules.boxChance = {{2, 1.0f}, {1000, 0.0f}};  // a sure box after the first two games, none after
  rules.boxMultiple = {3, 3};
  const Progression road = Economy::Play({1, 1, 1, 1}, {}, rules, true, 7);
  EXPECT_EQ(road.earned, (std::vector<double>{1 + 5 + 300, 2 * 6 + 600, 3 * 6 + 600, 4 * 6 + 600}));
  EXPECT_EQ(Economy::Play({1, 1, 1, 1}, {}, rules, false, 7).earned, (std::vector<double>{1, 2, 3, 4}));
}

// A course that keeps every rule, and the same course broken one rule at a time.
TEST(Economy, TheRulesNameWhatBreaks) {
  const std::vector<double> gold(30, 40);  // a revive is 2.5 levels of coins
  std::vector<EconomySkin> skins;
  for (int i = 1; i <= 6; ++i) skins.push_back({i, std::string(1, static_cast<char>('a' + i)), CurrencyType::Gold, 200});  // every 5 levels
  skins.push_back({7, "dear", CurrencyType::Gold, 1e9});
  const EconomyRules rules = NoBoxes({700});
  const auto check = [&](const std::vector<double>& g, const std::vector<EconomySkin>& s) {
    return Economy::Check(g, s, Economy::Play(g, s, rules, false, 1), Economy::Play(g, s, rules, true, 1), rules);
  };
  EXPECT_TRUE(check(gold, skins).empty());

  // Each broken rule says what broke, and whether it binds the coins the course places.
  const auto broken = [&](const std::vector<double>& g, const std::vector<EconomySkin>& s, const std::string& says,
                          bool coins) {
    const std::vector<EconomyProblem> found = check(g, s);
    ASSERT_FALSE(found.empty()) << says;
    EXPECT_NE(found.front().text.find(says), std::string::npos) << found.front().text;
    EXPECT_EQ(found.front().coins, coins) << says;
  };
  broken(std::vector<double>(30, 10), skins, "a revive costs 10.0 levels of coins over the course", true);
  std::vector<double> poorStart = gold;
  for (int i = 0; i < 10; ++i) poorStart[static_cast<size_t>(i)] = 5;
  for (int i = 10; i < 30; ++i) poorStart[static_cast<size_t>(i)] = 55;
  broken(poorStart, skins, "in levels 1-10", true);
  auto sparse = skins;
  for (auto& s : sparse)
    if (s.cost == 200) s.cost = 400;
  broken(gold, sparse, "the first new skin comes at level 10", true);
  auto early = skins;
  early.resize(3);
  early.push_back({7, "dear", CurrencyType::Gold, 1e9});
  broken(gold, early, "the last new skin comes at level 15", true);
  auto all = skins;
  all.pop_back();
  broken(gold, all, "nothing is left to earn for", false);
}

}  // namespace
