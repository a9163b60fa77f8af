#pragma once
// The rules the shipped course keeps, checked on what the bot measured: a gentle
// start, one new idea at a time in a gentle level of its own, no window too tight and
// no level too long, a difficulty that rises with a dip after each new idea, and an
// endless plan whose stages pay more and ask more as they go. levelcheck gates the
// shipped content on them.
#include <string>
#include <vector>

#include "game/dev/bot/CourseRunner.h"

struct LevelFigures {
  int id = 0;
  bool passed = false;
  int taps = 0;
  float seconds = 0;
  float narrowestWindowMs = 0;  // 0: every tap was open
  float difficulty = 0;
  double chance = 1;        // that the model player clears it without a death
  bool introduces = false;  // the level brings a new idea (it shows a hint card)
  bool features[static_cast<int>(CourseFeature::Count)] = {};

  static LevelFigures Of(int id, const CourseResult& run, bool introduces);
  bool Has(CourseFeature f) const { return features[static_cast<int>(f)]; }
};

struct StageFigures {
  int id = 0;
  float scorePerCannon = 0;
  float difficulty = 0;  // per segment, over the stage's groups
};

struct ContentCurve {
  static constexpr float kMaxSeconds = 45;
  static constexpr float kMinWindowMs = 150;
  static constexpr int kGentleLevels = 5;  // fixed and turning cannons only, wide windows
  static constexpr float kGentleWindowMs = 400;
  static constexpr int kFirstTapsMin = 3, kFirstTapsMax = 5;
  static constexpr float kFirstSecondsMin = 7, kFirstSecondsMax = 13;  // about ten seconds
  static constexpr int kIdeasApart = 3;  // levels at least between two new ideas
  static constexpr int kRolling = 3;     // levels in the rolling difficulty

  // The mean difficulty of level `index` and the kRolling - 1 before it.
  static float Rolling(const std::vector<LevelFigures>& levels, size_t index);
  // One line per broken rule, naming the level; empty when the curve holds.
  static std::vector<std::string> CheckLevels(const std::vector<LevelFigures>& levels);
  static std::vector<std::string> CheckStages(const std::vector<StageFigures>& stages);
};
