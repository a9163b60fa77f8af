#pragma once
// levelcheck --economy: both players' roads through the course, when each skin comes
// within reach, what a revive costs in levels of coins, gold a minute in the levels and
// in the endless climb, and the economy's rules (game/dev/bot/Economy.h).
#include <cstddef>
#include <vector>

// What the bot's run of a level paid: its coins (a gold each), the run's gold (the
// combo's multiplier included), and the bot's time.
struct LevelPay {
  double coinGold = 0;
  double runGold = 0;
  float seconds = 0;
};

// Prints the report; returns the number of rules broken. The rules bound to how many
// coins the course places are held once the course has all its levels (kFullCourse);
// before, they are printed as notes.
constexpr size_t kFullCourse = 100;
int PrintEconomy(const std::vector<LevelPay>& levels, double endlessGold, float endlessSeconds);
