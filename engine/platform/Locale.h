#pragma once
// The languages the user prefers, most wanted first, as POSIX locale names ("zh_CN.UTF-8",
// "en"): the LANGUAGE list, then LC_ALL, LC_MESSAGES and LANG, as a desktop's programs
// read them. The browser build's runtime fills LANG from the browser's first language.
// "C" and "POSIX" name no language and are left out.
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLanguages();

}  // namespace engine
