#pragma once
// A run as its inputs: what course it flew, at what step, and on which of its run
// frames the player tapped, revived and paused, with the outcome it reached. Same
// course, seed, step and taps give the same run (docs/replays.md), so a record is
// small enough to share as a text code: URL-safe base64 of a versioned, checksummed
// byte string.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RunMode : uint8_t { Level = 0, Endless = 1, Daily = 2 };

struct RunPause {
  uint32_t frame = 0;   // the run frame it began after
  uint32_t millis = 0;  // how long the player stayed paused (shown, never simulated)
  bool operator==(const RunPause&) const = default;
};

struct RunOutcome {
  bool complete = false;  // a level's end reached
  int64_t gold = 0;       // gold collected in the run
  int64_t score = 0;      // an endless climb's score
  bool operator==(const RunOutcome&) const = default;
};

struct RunRecord {
  std::string gameVersion;  // the game that recorded it: another one may fly other courses
  RunMode mode = RunMode::Level;
  int32_t level = 0;        // the level id; a daily climb's day as YYYYMMDD; 0 for endless
  uint64_t seed = 0;        // the run's random seed
  float step = 0;           // seconds a frame
  int32_t skin = 1;         // the worn skin (its gold bonus counts)
  uint32_t frames = 0;      // run frames from the start to the end
  std::vector<uint32_t> taps;     // run frames on which a tap fired, ascending
  std::vector<uint32_t> revives;  // run frames after which the ball revived, ascending
  std::vector<RunPause> pauses;
  RunOutcome outcome;

  double Seconds() const { return static_cast<double>(frames) * static_cast<double>(step); }
  // A record that beats `other` for the same course: completion first, then more gold
  // or a higher score, then a shorter run.
  bool Beats(const RunRecord& other) const;
  bool operator==(const RunRecord&) const = default;
};

// The byte form's version: a code of another one is refused, naming it.
inline constexpr uint8_t kRunCodeFormat = 1;

std::string EncodeRunCode(const RunRecord& record);

enum class RunCodeError { None, Damaged, OtherFormat, OtherVersion };
struct RunCodeResult {
  std::optional<RunRecord> record;
  RunCodeError error = RunCodeError::None;
  std::string message;  // for the player: what is wrong with the code
};
// Reads a code (surrounding blanks ignored). A code recorded by another game version
// is refused with OtherVersion unless `thisVersion` is empty; its record is still given.
RunCodeResult DecodeRunCode(std::string_view code, std::string_view thisVersion);
