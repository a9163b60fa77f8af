// Feeds each input as the program's arguments (split at NUL bytes). Parsing either
// fails with a reason or gives options within their ranges.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"cannon-climb"};
  std::string word;
  for (char c : fuzz::Text(data, size)) {
    if (c == '\0') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());

  std::string error;
  const auto cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
  if (!cl) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (cl->app.frames < 0 || cl->dev.level < 1) __builtin_trap();
  if (cl->app.dt != 0 && !(cl->app.dt >= 0.0001f && cl->app.dt <= 1)) __builtin_trap();
  if (cl->devRun && (!cl->script.empty() || !cl->dataDir.empty() || !cl->analyticsOut.empty())) __builtin_trap();
  return 0;
}
