#pragma once
// The rules the shipped course keeps, checked on what the bot measured: every tap a
// decision, a brisk pace, clean joins, a model player's chance of clearing each level
// that starts high and falls smoothly to about 0.4 with a dip after each new idea, ideas
// that each come in a gentle level of their own, segments enough that none is worn out,
// and an endless plan whose stages pay more and ask more as they go. levelcheck gates
// the shipped content on them.
#include <string>
#include <vector>

#include "game/dev/bot/CourseRunner.h"

struct LevelFigures {
  int id = 0;
  bool passed = false;
  int taps = 0;
  int timedTaps = 0;            // taps whose window is narrower than the cycle of what moves
  float seconds = 0;
  float waitSeconds = 0;        // the bot waiting in cannons for its window
  float missCostSeconds = 0;    // the longest a missed window makes the player wait for the next
  float narrowestWindowMs = 0;  // 0: every tap was open
  float difficulty = 0;
  double chance = 1;            // that the model player clears it without a death
  float closestCannons = 0;     // the closest two cannon centres ever come (0: fewer than two)
  std::string idea;             // the new idea the level brings, "" for none
  bool features[static_cast<int>(CourseFeature::Count)] = {};

  static LevelFigures Of(int id, const CourseResult& run, const std::string& idea, double chance);
  bool introduces() const { return !idea.empty(); }
  bool Has(CourseFeature f) const { return features[static_cast<int>(f)]; }
};

struct StageFigures {
  int id = 0;
  float scorePerCannon = 0;
  float risk = 0;  // that the model player dies in a segment, over the stage's groups
};

// The numbers of the rules; the defaults are the shipped course's.
struct CurveRules {
  float maxSeconds = 45;
  float minSeconds = 15;      // from level briskFrom on
  int briskFrom = 6;
  float firstSecondsMin = 6, firstSecondsMax = 14;  // the first level takes about ten seconds
  float minWindowMs = 150;
  float minSpacing = 1.2f;    // between cannon centres
  int firstLevels = 10;       // these are cleared by the model player...
  double firstChance = 0.95;  // ...at least this often
  int timedFrom = 6;          // from here on at least two of every three taps are timed
  float maxWaitShare = 0.5f;  // of a level's time spent waiting for windows
  float maxMissCost = 2.5f;   // seconds; "about two"
  int ideasApart = 3;         // levels at least between two new ideas
  double gentleChance = 0.98; // a level that brings an idea is cleared more often than the one before, or this often
  int minIdeas = 14;
  int lastIdeaBy = 90;
  int sameNarrowest = 5;      // levels in a row that may share their narrowest window
  int smoothSpan = 5;         // the chance, in means of this many levels...
  double smoothRise = 0.05;   // ...never rises more than this from one span to the next
  double endChanceMin = 0.3, endChanceMax = 0.5;  // the last span's mean: about 0.4
  int minSegments = 120;
  int maxSegmentLevels = 8;   // levels one segment may appear in
  int newSegmentsUntil = 88;  // some level this late still brings a segment not seen before
};

struct ContentCurve {
  // The mean chance of the `span` levels ending at `index`.
  static double MeanChance(const std::vector<LevelFigures>& levels, size_t index, int span);
  // One line per broken rule, naming the level; empty when the curve holds.
  static std::vector<std::string> CheckLevels(const std::vector<LevelFigures>& levels, const CurveRules& rules = {});
  // The pace: levels long enough, little of their time spent waiting for a window, and
  // no miss that waits long for the next one.
  static std::vector<std::string> CheckPace(const std::vector<LevelFigures>& levels, const CurveRules& rules = {});
  // `segments`: each level's segment names (the shared finish left out).
  static std::vector<std::string> CheckSegments(const std::vector<std::vector<std::string>>& segments,
                                                const CurveRules& rules = {});
  static constexpr float kRiskSlack = 5e-4f;
  // Each stage pays more a cannon and asks at least as much a segment as the one before.
  static std::vector<std::string> CheckStages(const std::vector<StageFigures>& stages);
  // What a tap asks of the pace: the longest wait, in seconds, from one of its windows
  // to the next (a tap that misses one waits about that long); 0 for an open tap.
  static float MissCost(const LevelBot::Tap& tap, float dt);
};
