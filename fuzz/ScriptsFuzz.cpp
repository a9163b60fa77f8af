// Feeds each input as a --script file: it reads whole or fails naming its line, and
// every number it keeps is finite and in range.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "game/dev/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    for (const ScriptStep& step : ParseScript(fuzz::Text(data, size), "fuzz.script")) {
      if (!(step.seconds >= 0 && step.seconds <= 3600)) __builtin_trap();
      if (!std::isfinite(step.point.x) || !std::isfinite(step.point.y)) __builtin_trap();
    }
  } catch (const ScriptError&) {
  }
  return 0;
}
