/*
 * Collects language names from four environment variables in order of priority, keeping the first
 * appearance of each.
 */
#include "engine/platform/Locale.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> found;
  const auto add = [&found](std::string_view name) {
    // The prefix test also drops forms such as "C.UTF-8".
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return;
    if (std::find(found.begin(), found.end(), name) == found.end()) found.emplace_back(name);
  };
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      // With no colon left, this takes the whole remainder and the loop ends. "de::en" gives "de"
      // and "en", as add skips the empty item.
      add(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable)) add(value);
  return found;
}

}  // namespace engine
