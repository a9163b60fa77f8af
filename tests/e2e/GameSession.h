#pragma once
// Runs the game itself, headless, as a player would start it: its own data directory
// (kept across runs, so a second run is a restart), an analytics file and a script
// (docs/script.md) whose `expect` and `waitfor` steps check the screens as it plays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

struct SessionRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// One analytics line: its key and, when it has one, its value.
struct SessionPoint {
  std::string key;
  std::optional<std::string> value;
  bool operator==(const SessionPoint&) const = default;
};
void PrintTo(const SessionPoint& p, std::ostream* os);

class GameSession {
 public:
  GameSession();  // a fresh, empty data directory
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Plays `script` (its text) with `--headless --seed 1`, the session's data dir and
  // analytics file and `extraArgs`; the run ends with the script or after `maxFrames`.
  SessionRun Play(const std::string& script, const std::vector<std::string>& extraArgs = {},
                  int maxFrames = 60 * 120);

  // Runs the game with exactly `args` (no script, data dir or analytics file).
  SessionRun Run(const std::vector<std::string>& args);

  // Every analytics point written so far, in order.
  std::vector<SessionPoint> Points() const;
  // The keys of Points(), and of the points since the `from`-th.
  std::vector<std::string> PointKeys(size_t from = 0) const;
  // The save file as the game left it (opened while no run is going on).
  std::unique_ptr<engine::SettingsStore> OpenSave() const;

  const std::string& dir() const { return dir_; }

  // Runs the game through this command (the program and its arguments follow it).
  std::vector<std::string> launcher;
  // The system's language the game sees: LANG, with LANGUAGE, LC_ALL and LC_MESSAGES
  // unset, so a run does not depend on the machine's own ("C": none, English).
  std::string systemLanguage = "C";

 private:
  SessionRun Launch(const std::vector<std::string>& args, const std::string& log) const;

  std::string dir_;
  int runs_ = 0;
};

// The opening steps of most scripts: the main screen is up, its tap-to-start cover
// tapped away and its opening animation over.
inline const std::string kPastTheCover = "waitfor 5 view Main\nclick picLoadingMask\nwait 0.5\n";

// A launcher for GameSession: files the game writes stop growing at `bytes`, as on a full
// disk (the write fails; the signal that would end the program is ignored).
inline std::vector<std::string> FullDiskAt(size_t bytes) {
  return {"/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(bytes) + " \"$@\"", "sh"};
}

// Fails the test with the run's output unless the game exited with 0.
#define EXPECT_SESSION_OK(run) EXPECT_EQ((run).exitCode, 0) << (run).output
