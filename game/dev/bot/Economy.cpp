/*
 * Simulates a player's gold level by level and tests the outcome against fixed bounds. Play turns
 * the gold of each level into a Progression; Check takes two of these, one without videos and one
 * with, and lists the bounds they break, with figures from ReviveInLevels and NewSkinLevels. A
 * Progression refers to skins by index, so Play and Check must get the same skin list in the same
 * order. CoinCount stands apart and tallies coin events during its own lifetime.
 */
#include "game/dev/bot/Economy.h"

#include <algorithm>
#include <numeric>
#include <random>

#include <fmt/format.h>

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"

EconomyRules EconomyRules::Game() {
  EconomyRules r;
  r.resultBonus = GameConfig::ListGameResultRewardGold;
  r.boxGold = GameConfig::BoxRewardGoldValue;
  r.boxChance = GameConfig::DicBoxShowProbability;
  r.boxMultiple = GameConfig::BoxRewardMultiple;
  r.revive = GameConfig::ReviveGoldValue;
  // Cleared with no revive: the Perfect taps' star is the player's skill, not the road's.
  r.starsALevel = 2;
  return r;
}

Progression Economy::Play(const std::vector<double>& coinGold, const std::vector<EconomySkin>& skins,
                          const EconomyRules& rules, bool videos, uint32_t seed) {
  Progression road;
  road.ownedAt.assign(skins.size(), 0);
  std::vector<size_t> byPrice;
  for (size_t i = 0; i < skins.size(); ++i) {
    // A gold skin that costs nothing is not queued and keeps level 0, so it never counts as a new
    // skin.
    if (skins[i].kind == CurrencyType::Gold && skins[i].cost > 0) byPrice.push_back(i);
    if (videos && skins[i].kind == CurrencyType::Video && !coinGold.empty()) road.ownedAt[i] = 1;
  }
  std::stable_sort(byPrice.begin(), byPrice.end(), [&](size_t a, size_t b) { return skins[a].cost < skins[b].cost; });
  std::mt19937 random(seed);
  // `earned` only adds up what was paid, while `gold` is the purse that purchases draw down.
  double earned = 0, gold = 0;
  float chance = 0;
  size_t next = 0;
  for (size_t i = 0; i < coinGold.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    double paid = coinGold[i];
    if (videos) {
      if (!rules.resultBonus.empty()) paid += rules.resultBonus[i % rules.resultBonus.size()];
      // The box as PlayerInfo::EndGame offers it: the chance grows each game until a box
      // is drawn, and the player opens it before the next level.
      for (const auto& [maxGames, add] : rules.boxChance)
        if (maxGames >= level) {
          // The first entry that reaches this level applies, so the entries must ascend by games.
          // Past the last one nothing is added, but the chance built up so far stays.
          chance += add;
          break;
        }
      // A chance of 0.25 gives 25, which meets 25 of the 100 equally likely draws; a chance of 0
      // never wins, since the lowest draw is 1.
      if (static_cast<int>(chance * 100.0f) >= std::uniform_int_distribution<int>(1, 100)(random)) {
        paid += rules.boxGold * std::uniform_int_distribution<int>(rules.boxMultiple[0], rules.boxMultiple[1])(random);
        chance = 0;
      }
    }
    earned += paid;
    gold += paid;
    road.earned.push_back(earned);
    // Several skins can go in one level: a purse of 500 against prices of 100, 200 and 300 buys
    // the first two and carries 200 over.
    for (; next < byPrice.size() && skins[byPrice[next]].cost <= gold; ++next) {
      gold -= skins[byPrice[next]].cost;
      road.ownedAt[byPrice[next]] = level;
    }
    for (size_t s = 0; s < skins.size(); ++s) {
      // The level test matches once, but the star test stays true afterwards, so it needs the
      // ownedAt guard to keep the first level. At 2 stars a level, a 15-star skin comes at level
      // 8.
      const bool reached = (skins[s].kind == CurrencyType::Level && skins[s].cost == level) ||
                           (skins[s].kind == CurrencyType::Stars && road.ownedAt[s] == 0 &&
                            static_cast<double>(level * rules.starsALevel) >= skins[s].cost);
      if (reached) road.ownedAt[s] = level;
    }
  }
  return road;
}

double Economy::ReviveInLevels(const std::vector<double>& coinGold, const EconomyRules& rules, size_t from, size_t to) {
  to = std::min(to, coinGold.size());
  if (from >= to) return 0;
  const double paid = std::accumulate(coinGold.begin() + static_cast<std::ptrdiff_t>(from),
                                      coinGold.begin() + static_cast<std::ptrdiff_t>(to), 0.0);
  // The price divided by the mean pay of a level: a revive of 500 over ten levels paying 2000 in
  // all costs 2.5 levels.
  return paid > 0 ? rules.revive * static_cast<double>(to - from) / paid : 0;
}

std::vector<int> Economy::NewSkinLevels(const std::vector<EconomySkin>& skins, const Progression& road) {
  std::vector<int> levels;
  for (size_t i = 0; i < skins.size(); ++i)
    if (road.ownedAt[i] > 0 && skins[i].kind != CurrencyType::Video)
      levels.push_back(road.ownedAt[i]);
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::vector<EconomyProblem> Economy::Check(const std::vector<double>& coinGold, const std::vector<EconomySkin>& skins,
                                           const Progression& coinsOnly, const Progression& withVideos,
                                           const EconomyRules& rules) {
  std::vector<EconomyProblem> broken;
  const size_t levels = coinGold.size();
  if (levels == 0) return {{"no levels were played", false}};
  const auto coins = [&](std::string text) { broken.push_back({std::move(text), true}); };
  const double course = ReviveInLevels(coinGold, rules, 0, levels);
  if (course < 2 || course > 3) coins(fmt::format("a revive costs {:.1f} levels of coins over the course, not 2 to 3", course));
  // Stretches do not overlap, and a remainder shorter than ten levels is not measured alone: 25
  // levels give 1-10 and 11-20.
  for (size_t from = 0; from + 10 <= levels; from += 10) {
    const double stretch = ReviveInLevels(coinGold, rules, from, from + 10);
    if (stretch < 1.5 || stretch > 4)
      coins(fmt::format("a revive costs {:.1f} levels of coins in levels {}-{}, not 1.5 to 4", stretch, from + 1,
                        from + 10));
  }

  const std::vector<int> news = NewSkinLevels(skins, coinsOnly);
  const int last = static_cast<int>(levels);
  if (news.empty()) {
    coins("without videos no skin is ever bought or earned");
  } else {
    if (news.front() > 6) coins(fmt::format("without videos the first new skin comes at level {}, after 6", news.front()));
    if (news.back() < last - 8)
      coins(fmt::format("without videos the last new skin comes at level {}, over 8 levels before the end ({})",
                        news.back(), last));
    // Skins at levels 4, 10 and 15 average 15 / 3 = 5; the levels after the last skin do not count
    // here.
    const double every = static_cast<double>(news.back()) / static_cast<double>(news.size());
    if (every < 4 || every > 6) coins(fmt::format("without videos a new skin comes every {:.1f} levels, not 4 to 6", every));
    // The wait from the start to the first skin counts as a gap too.
    int longest = news.front();
    for (size_t i = 1; i < news.size(); ++i) longest = std::max(longest, news[i] - news[i - 1]);
    if (longest > 10) coins(fmt::format("without videos {} levels pass with no new skin, over 10", longest));
  }

  bool outOfReach = false;
  for (size_t i = 0; i < skins.size(); ++i) {
    const int plain = coinsOnly.ownedAt[i], watched = withVideos.ownedAt[i];
    // Level 0 means not owned, so a skin that only the player without videos gets also counts as
    // later.
    if (plain > 0 && (watched == 0 || watched > plain))
      broken.push_back({fmt::format("{} comes later with videos (level {}) than without (level {})", skins[i].name,
                                    watched, plain)});
    outOfReach |= skins[i].kind == CurrencyType::Gold && skins[i].cost > 0 && watched == 0;
  }
  if (!outOfReach) broken.push_back({"with every video each gold skin is owned by the end: nothing is left to earn for"});
  return broken;
}

CoinCount::CoinCount() { EventManager::Add(EventNames::OnTriggerGold, GameEvent::Of(this, &CoinCount::OnCoin)); }
// Names the same object and method as the constructor, so the registration ends with the counter.
CoinCount::~CoinCount() { EventManager::Remove(EventNames::OnTriggerGold, GameEvent::Of(this, &CoinCount::OnCoin)); }
