#pragma once
// A developer start: load the main scene (build index 1) and play one run at once,
// without any screens. A death gives up at once (state End), so a run ends either
// at its end trigger or at the first death; the outcome is printed to stdout.
//
//   cannon-climb --headless --level 3 --frames 3000
//   cannon-climb --endless
#include "game/app/CommandLine.h"

namespace engine {
class Application;
}

// Headless runs without --frames stop after this many (two minutes of play), so a
// run that nobody taps still ends.
constexpr int kDevRunHeadlessFrames = 60 * 120;

// Runs the app loop (the components registered already: RegisterAllComponents);
// returns the exit code (0 once the run has been played, 2 when
// the level does not exist or the main scene cannot be loaded).
int RunDevLevel(engine::Application& app, const DevRunOptions& options);
