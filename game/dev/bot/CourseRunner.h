#pragma once
// Plays whole runs with the bot in a booted game (main scene loaded, tables read):
// a level of the table, or a course of named segments played like a level, for
// proving that the shipped content can be passed.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/Level_Item.h"

namespace engine {
class Engine;
}

struct CourseResult {
  bool passed = false;
  std::string problem;  // why not, naming the segment
  int taps = 0;
  float seconds = 0;            // game time from the start of the run to the finish
  float narrowestWindowMs = 0;  // the tightest tap the winning line needed
  int mispredicted = 0;            // shots caught elsewhere than the bot foresaw
  std::vector<std::string> tapLog;  // one line per tap: where from, its window
};

class CourseRunner {
 public:
  static constexpr int kFirstCourseId = 90000;  // ids of built courses, above any table level

  explicit CourseRunner(engine::Engine& engine, float dt = 1.0f / 60, float timeLimit = 180);

  CourseResult PlayLevel(int levelId);
  // The segments bottom to top, coloured by the given colour group.
  CourseResult PlayCourse(const std::vector<std::string>& segments, int colorGroup);

  // Every pair of segments that can follow each other in an endless run: the start
  // segment then each segment of the first group, each segment of a group then each of
  // the next group in the plan, and the last group back to the start segment (the plan
  // wraps there).
  static std::vector<std::pair<std::string, std::string>> EndlessPairs();

 private:
  void EndRun();

  engine::Engine& engine_;
  float dt_;
  float timeLimit_;
  std::deque<Level_Item> courses_;  // the level data keeps references to its record
};
