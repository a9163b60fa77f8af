#pragma once
// A developer start: load the main scene (build index 1) and play one run at once,
// without any screens. A death gives up at once (state End), so a run ends either
// at its end trigger or at the first death; the outcome is printed to stdout.
//
//   cannon-climb --headless --level 3 --frames 3000
//   cannon-climb --endless
#include <optional>
#include <string>

#include "game/app/CommandLine.h"
#include "game/gameplay/RunRecord.h"

namespace engine {
class Application;
}

// Headless runs without --frames stop after this many (two minutes of play), so a
// run that nobody taps still ends.
constexpr int kDevRunHeadlessFrames = 60 * 120;

// A replay file holds one code (lines starting with # are comments).
constexpr uintmax_t kMaxReplayFileBytes = 64 * 1024;

// --replay's argument: a file holding a code, or the code. nullopt with `error` saying
// what is wrong (no such file, a damaged code, another version's code).
std::optional<RunRecord> LoadReplayArgument(const std::string& fileOrCode, std::string& error);

// Runs the app loop (the components registered already: RegisterAllComponents);
// returns the exit code (0 once the run has been played, 2 when
// the level does not exist or the main scene cannot be loaded). With `replay`, that
// run is played back instead (its course, seed, skin and taps; the app's step must be
// its own) and its outcome compared with the recorded one: 1 when `options.verify`
// and it differs.
int RunDevLevel(engine::Application& app, const DevRunOptions& options, const RunRecord* replay = nullptr);
