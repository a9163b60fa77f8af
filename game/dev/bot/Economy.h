#pragma once
// A player's progression through the levels in order, in gold: what each level paid
// (the coins the bot picked up), with or without the result screen's video bonus and
// the reward box, and when each skin comes within reach. The shop's prices are set
// against it (docs/content.md, `levelcheck --economy`).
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
  int cost = 0;  // gold, videos, the level to clear or the endless best to reach
};

// The game's payouts (GameConfig by default).
struct EconomyRules {
  std::vector<int> resultBonus;                       // taken in turn, one per result watched
  double boxGold = 0;                                 // per unit of the box's multiplier
  std::vector<std::pair<int, float>> boxChance;       // games played -> added chance
  std::array<int, 2> boxMultiple = {0, 0};            // inclusive
  static EconomyRules Game();
};

struct SkinReach {
  int id = 0;
  int coinsOnly = 0;   // the level after which it is owned playing without videos; 0: not in the levels
  int withVideos = 0;  // the same, watching every result video and opening every box
};

class Economy {
 public:
  // goldPerLevel[i]: the coins level i + 1 pays. Gold skins are bought cheapest first as
  // soon as the gold is there; a skin for a level is owned once that level is cleared;
  // video and endless skins are left out (0). The box draws from a generator seeded
  // with `seed`, as the game's chance rules.
  static std::vector<SkinReach> Play(const std::vector<double>& goldPerLevel, const std::vector<EconomySkin>& skins,
                                     const EconomyRules& rules, uint32_t seed);
  // Gold earned by the end of each level on either path.
  static std::vector<std::pair<double, double>> Earned(const std::vector<double>& goldPerLevel,
                                                       const EconomyRules& rules, uint32_t seed);
};
