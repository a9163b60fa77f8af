#pragma once
// levelcheck --economy: both players' roads through the course, when each skin comes
// within reach, what a revive costs in levels of coins, gold a minute in the levels and
// in the endless climb, and the economy's rules (game/dev/bot/Economy.h).
#include <vector>

// What the bot's run of a level paid: its coins at their worth, the run's gold (the
// combo's multiplier included), and the bot's time.
struct LevelPay {
  double coinGold = 0;
  double runGold = 0;
  float seconds = 0;
};

// Prints the report; returns the number of rules broken.
int PrintEconomy(const std::vector<LevelPay>& levels, double endlessGold, float endlessSeconds);
