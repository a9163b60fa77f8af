#pragma once
// A player's road through the levels in order, in gold, and the rules the shop's prices
// and the coins' worth are held to (docs/content.md, "Skins and the economy";
// `levelcheck --economy` prints it and fails on a broken rule). Two players take the
// road: one who never watches a video, paid the coins the bot picks up in each level,
// and one who watches every video offered between levels: the result screen's bonus
// each time, every reward box as the game's chance rules offer it (drawn from a seeded
// generator), and each video skin. The shop's free-gold video pays 700 whenever asked,
// so it is left out: with it any price is a matter of enough videos.
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ActorDataModule.h"

struct EconomySkin {
  int id = 0;
  std::string name;
  CurrencyType kind = CurrencyType::Gold;
  double cost = 0;  // gold, videos, the level to clear, the endless best or the stars to reach
};

// The game's payouts (GameConfig by default).
struct EconomyRules {
  std::vector<int> resultBonus;                  // taken in turn, one per result watched
  double boxGold = 0;                            // per unit of the box's multiplier
  std::vector<std::pair<int, float>> boxChance;  // games played -> added chance
  std::array<int, 2> boxMultiple = {0, 0};       // inclusive
  double revive = 0;                             // the gold revive's price
  int starsALevel = 0;                           // the stars each cleared level adds
  static EconomyRules Game();
};

// One player's road: the gold earned by the end of each level (spent or not), and
// for each skin (in the order given) the level after which it is owned, 0 when it is
// not owned by the end. Gold skins are bought cheapest first as soon as the gold is
// there; a skin for a level comes with that level, one for stars with the level that
// brings the total to its figure; a video skin, for the player who watches, with the
// first; endless skins are not on this road.
struct Progression {
  std::vector<double> earned;
  std::vector<int> ownedAt;
};

// A broken rule. The ones bound to how many coins the course places (`coins`) hold
// the course to the prices; the others hold the prices to each other.
struct EconomyProblem {
  std::string text;
  bool coins = false;
};

class Economy {
 public:
  // coinGold[i]: the gold level i + 1's coins pay (one a coin).
  static Progression Play(const std::vector<double>& coinGold, const std::vector<EconomySkin>& skins,
                          const EconomyRules& rules, bool videos, uint32_t seed);

  // The rules, each broken one named; none when all hold.
  //  - bound to the coins: a revive costs two to three levels of coins over the course,
  //    and 1.5 to 4 in every stretch of ten levels; without videos a new skin (bought,
  //    or earned by a level) comes on average every four to six levels, the first by
  //    level 6, never more than ten levels apart, and the last within eight levels of
  //    the course's end;
  //  - with every video each skin comes no later, and a gold skin is still out of
  //    reach at the end.
  static std::vector<EconomyProblem> Check(const std::vector<double>& coinGold, const std::vector<EconomySkin>& skins,
                                        const Progression& coinsOnly, const Progression& withVideos,
                                        const EconomyRules& rules);
  // Levels of coins a revive costs over levels [from, to) (0-based), 0 when they pay none.
  static double ReviveInLevels(const std::vector<double>& coinGold, const EconomyRules& rules, size_t from,
                               size_t to);
  // The levels after which the player who never watches gets a new skin, in order.
  static std::vector<int> NewSkinLevels(const std::vector<EconomySkin>& skins, const Progression& road);
};

// Counts the coins picked up while it lives (each raises "OnTriggerGold"), whatever a
// run's gold was multiplied by.
class CoinCount {
 public:
  CoinCount();
  ~CoinCount();
  CoinCount(const CoinCount&) = delete;
  CoinCount& operator=(const CoinCount&) = delete;
  int count() const { return count_; }

 private:
  void OnCoin(const std::any&) { ++count_; }
  int count_ = 0;
};
