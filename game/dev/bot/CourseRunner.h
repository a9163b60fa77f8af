#pragma once
// Plays whole runs with the bot in a booted game (main scene loaded, tables read):
// a level of the table, or a course of named segments played like a level, for
// proving that the shipped content can be passed.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "game/dev/bot/LevelBot.h"
#include "game/tables/Level_Item.h"
#include "game/tables/TableWriter.h"

namespace engine {
class Engine;
}
class MapItem;

// What a course asks a player to learn, found in its loaded segments.
enum class CourseFeature { Turning, Sliding, SelfFiring, Ice, MovingWall, MovingIce, Count };
const char* FeatureName(CourseFeature feature);

struct CourseResult {
  bool passed = false;
  std::string problem;  // why not, naming the segment
  int taps = 0;
  float seconds = 0;            // game time from the start of the run to the finish
  float narrowestWindowMs = 0;  // the tightest tap the winning line needed; 0 when every tap was open
  float difficulty = 0;         // TapDifficulty summed over the taps
  int coins = 0;                // coins on the course
  double gold = 0;              // the gold the run picked up (as the result screen pays it)
  bool features[static_cast<int>(CourseFeature::Count)] = {};
  int mispredicted = 0;            // shots caught elsewhere than the bot foresaw
  float closestCannons = 0;        // the closest two cannon centres ever come (0: fewer than two)
  std::string closestWhere;        // which two
  float dt = 1.0f / 60;            // the frame step the run was played at
  std::vector<LevelBot::Tap> tapList;
  std::vector<std::string> tapLog;  // one line per tap: where from, its window

  bool Has(CourseFeature f) const { return features[static_cast<int>(f)]; }
};

// What one tap asks of a player: 1 for the tap, and the tighter its window the more
// (a 300 ms window doubles it, a 150 ms one triples it; an open shot is just the tap).
float TapDifficulty(const LevelBot::Tap& tap);

class CourseRunner {
 public:
  static constexpr int kFirstCourseId = 90000;  // ids of built courses, above any table level

  explicit CourseRunner(engine::Engine& engine, float dt = 1.0f / 60, float timeLimit = 180);

  CourseResult PlayLevel(int levelId);
  // The bot of the next runs plays as a player with a normal error of `ms` (0: perfect),
  // its errors drawn from `seed`.
  void SetBotError(float ms, uint64_t seed) {
    errorMs_ = ms;
    errorSeed_ = seed;
  }
  // The segments bottom to top, coloured by the given colour group.
  CourseResult PlayCourse(const std::vector<std::string>& segments, int colorGroup);

  // The ground truth of a tap window: replays level `levelId` with the bot's own taps
  // before shot `tap` (0-based), then fires that shot by hand on frame k after the ball
  // is ready, for each k below `frames`, a whole run each. An entry is true where the
  // ball went on up the course (caught higher up, or over the finish).
  std::vector<bool> SweepShot(int levelId, size_t tap, int frames);

  // Every pair of segments that can follow each other in an endless run: the start
  // segment then each segment of the first group, each segment of a group then each of
  // the next group in the plan, and the last stage's last group then its first (the
  // climb goes round the last stage past the plan).
  static std::vector<std::pair<std::string, std::string>> EndlessPairs();
  // The pairs of the last stage, which the climb plays again and again past the plan.
  static std::vector<std::pair<std::string, std::string>> LastStagePairs();
  // The moving parts of the next runs' segments run this much faster (1: as authored).
  void SetPace(float pace) { pace_ = pace; }

 private:
  // Starts a run of the level with a bot that plays `botTaps` taps, then stands aside.
  LevelBot& StartRun(int levelId, size_t botTaps);
  void EndRun();
  static void ReadCourse(CourseResult& result);
  static void ReadSegment(const MapItem& item, CourseResult& result);
  // The places each cannon of a newly loaded segment takes over a cycle of what moves,
  // against each other and against the segment below: how close two centres come.
  void MeasureSpacing(const MapItem& item, CourseResult& result);

  struct CannonPath {
    std::string name;
    std::vector<engine::Vec2> places;  // on the segment's clock, a sample a step
  };
  std::vector<CannonPath> below_;  // the cannons of the segment measured last

  engine::Engine& engine_;
  float dt_;
  float timeLimit_;
  float pace_ = 1;
  float errorMs_ = 0;
  uint64_t errorSeed_ = 0;
  std::deque<std::pair<Level_Item, RecordBytes>> courses_;  // the level data keeps references to its record
};
