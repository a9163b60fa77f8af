/*
 * Simulates a player's gold over the levels, once from coins alone and once with the video bonuses
 * and boxes added. Earned builds both running totals, and Play spends each of them on the gold
 * skins to find the level after which a skin is owned. The box draws come from a generator seeded
 * by the caller, so the same input gives the same result with the same library.
 */
#include "game/dev/bot/Economy.h"

#include <algorithm>
#include <random>

#include "game/core/GameConfig.h"

EconomyRules EconomyRules::Game() {
  EconomyRules r;
  r.resultBonus = GameConfig::ListGameResultRewardGold;
  r.boxGold = GameConfig::BoxRewardGoldValue;
  r.boxChance = GameConfig::DicBoxShowProbability;
  r.boxMultiple = GameConfig::BoxRewardMultiple;
  return r;
}

// Entry i holds the totals after level i + 1, before any spending.
std::vector<std::pair<double, double>> Economy::Earned(const std::vector<double>& goldPerLevel,
                                                       const EconomyRules& rules, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<double, double>> earned;
  double plain = 0, videos = 0;
  float chance = 0;
  for (size_t i = 0; i < goldPerLevel.size(); ++i) {
    plain += goldPerLevel[i];
    videos += goldPerLevel[i];
    // The bonuses repeat once the list is used up: with three of them, the fourth level pays the
    // first again.
    if (!rules.resultBonus.empty()) videos += rules.resultBonus[i % rules.resultBonus.size()];
    // The box as PlayerInfo::EndGame offers it: the chance grows each game until one
    // is drawn, and the player opens it before the next level.
    const int games = static_cast<int>(i) + 1;
    // The first entry whose game count is not yet exceeded applies, so the list must be in
    // ascending order. With {3, 0.1} and {10, 0.2}, games 1 to 3 add 0.1 each and game 4 adds 0.2.
    // Past the last entry nothing is added, but the chance gathered so far stays.
    for (const auto& [maxGames, add] : rules.boxChance)
      if (maxGames >= games) {
        chance += add;
        break;
      }
    // A chance of 0.25 wins on 25 of the 100 numbers, 0 never wins and 1 or more always does.
    if (static_cast<int>(chance * 100.0f) >= std::uniform_int_distribution<int>(1, 100)(random)) {
      videos += rules.boxGold * std::uniform_int_distribution<int>(rules.boxMultiple[0], rules.boxMultiple[1])(random);
      chance = 0;
    }
    earned.emplace_back(plain, videos);
  }
  return earned;
}

std::vector<SkinReach> Economy::Play(const std::vector<double>& goldPerLevel, const std::vector<EconomySkin>& skins,
                                     const EconomyRules& rules, uint32_t seed) {
  const std::vector<std::pair<double, double>> earned = Earned(goldPerLevel, rules, seed);
  std::vector<SkinReach> reach;
  // Results keep the order of `skins`, and a skin that is not reached stays at 0.
  for (const EconomySkin& s : skins) reach.push_back({s.id, 0, 0});
  std::vector<size_t> byPrice;
  for (size_t i = 0; i < skins.size(); ++i)
    if (skins[i].kind == CurrencyType::Gold && skins[i].cost > 0) byPrice.push_back(i);
  // Skins of equal price keep their order in the list.
  std::stable_sort(byPrice.begin(), byPrice.end(), [&](size_t a, size_t b) { return skins[a].cost < skins[b].cost; });
  // Two separate playthroughs: each starts with nothing spent and at the cheapest skin.
  for (const bool withVideos : {false, true}) {
    double spent = 0;
    size_t next = 0;
    for (size_t level = 0; level < earned.size(); ++level) {
      const double gold = (withVideos ? earned[level].second : earned[level].first) - spent;
      double left = gold;
      // One level can pay for several skins: with prices 100 and 150 and totals of 90 and then
      // 260, both are bought after level 2.
      while (next < byPrice.size() && skins[byPrice[next]].cost <= left) {
        left -= skins[byPrice[next]].cost;
        spent += skins[byPrice[next]].cost;
        (withVideos ? reach[byPrice[next]].withVideos : reach[byPrice[next]].coinsOnly) = static_cast<int>(level) + 1;
        ++next;
      }
    }
  }
  // Level skins cost no gold, so both paths reach them at the same level. One asking for level 12
  // when there are 10 stays at 0.
  for (size_t i = 0; i < skins.size(); ++i)
    if (skins[i].kind == CurrencyType::Level && skins[i].cost >= 1 && std::cmp_less_equal(skins[i].cost, earned.size()))
      reach[i].coinsOnly = reach[i].withVideos = skins[i].cost;
  return reach;
}
