#pragma once
// The options of cannon-climb (its --help text is kUsage). Values are taken strictly:
// a flag's value that looks like another flag, a number out of its range, two developer
// starts and options a developer start would ignore are errors, never guesses. A flag
// given again replaces its earlier value.
#include <optional>
#include <string>

#include "engine/app/Application.h"

extern const char* const kUsage;

// The layout is made for 720x1280; a window may not shrink below half of it, where its
// smallest text (24 units) is still 12 pixels.
inline constexpr int kMinWindowWidth = 360, kMinWindowHeight = 640;

// Who the game is: its window's title, and the name its messages, log file, HTTP user
// agent, installed data and saves' folder (also its browser storage's prefix) go by.
inline constexpr const char* kGameTitle = "Cannon Climb";
inline constexpr const char* kGameName = "cannon-climb";

// The game's options before the command line: who it is and its window's limits.
inline engine::AppOptions GameAppOptions() {
  engine::AppOptions o;
  o.title = kGameTitle;
  o.name = kGameName;
  o.dataFolder = kGameName;
  o.minWidth = kMinWindowWidth;
  o.minHeight = kMinWindowHeight;
  return o;
}

// A developer start (--level N, --endless, --daily, --replay): parsed here, run by
// game/dev's RunDevLevel.
struct DevRunOptions {
  bool endless = false;
  int level = 1;   // normal runs
  int daily = 0;   // YYYYMMDD: that day's climb (an endless run)
  std::string replay;  // a replay's file or code, played instead of a run of one's own
  bool verify = false;     // re-simulate the replay and compare its outcome
  std::string recordPath;  // the run's replay code is written here
};

struct CommandLine {
  engine::AppOptions app = GameAppOptions();
  std::string dataDir;
  std::string analyticsOut;
  std::string script;
  bool adsReady = true;
  bool help = false;
  bool version = false;
  bool devRun = false;
  bool listReplays = false;  // --replays: the data folder's replays, one a line
  DevRunOptions dev;
  bool bot = false;
  int botErrorMs = 0;  // the bot as a player who misses by a normal error this wide
};

// The options of argv[1..argc), or nullopt with `error` saying which one is wrong and
// why, e.g. "--frames: '4294967296' is too large (at most 2147483647)".
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);
