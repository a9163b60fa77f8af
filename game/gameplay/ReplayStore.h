#pragma once
// The replays a save keeps, as their codes under settings keys (docs/save-format.md):
// the best run of each level, of the endless climb and of each day's climb, and the
// last kRecentRuns runs of any kind. A save without them is a save without replays.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/gameplay/RunRecord.h"

class ReplayStore {
 public:
  static constexpr int kRecentRuns = 20;
  static constexpr std::string_view kLevelKey = "Replay_Level_";  // + level id
  static constexpr std::string_view kEndlessKey = "Replay_Endless";
  static constexpr std::string_view kDailyKey = "Replay_Daily_";    // + YYYYMMDD
  static constexpr std::string_view kRecentKey = "Replay_Recent_";  // + 0..19, a ring
  static constexpr std::string_view kRecentNextKey = "Replay_RecentNext";

  // Keeps a finished run among the recent ones, and as its course's best when it beats
  // the one kept. True when it became the best.
  static bool Keep(const RunRecord& run);
  static void KeepRecent(const RunRecord& run);
  // The kept best of a course (Level: its id; Daily: its day; Endless: any level);
  // nullopt when none is kept or it no longer reads (a warning names the key).
  static std::optional<RunRecord> Best(RunMode mode, int level);
  static std::string BestKey(RunMode mode, int level);

  struct Kept {
    std::string key;
    std::string code;
    RunCodeResult read;
  };
  // Every kept replay: the bests of `levelIds` and the endless climb's, the recent runs
  // newest first, and the daily bests of `days`.
  static std::vector<Kept> All(const std::vector<int>& levelIds, const std::vector<int>& days);
  // A best run's path (RunRecorder::path), for its ghost; empty when none is kept.
  static constexpr std::string_view kGhostKey = "Ghost_";  // + the best's key
  static void KeepGhost(RunMode mode, int level, const std::vector<engine::Vec2>& path);
  static std::vector<engine::Vec2> Ghost(RunMode mode, int level);
  // The recent runs, newest first (unreadable ones left out).
  static std::vector<RunRecord> Recent();
};
