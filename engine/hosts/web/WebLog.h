#pragma once
// The log into the browser's console, each line at its own level (console.debug, info,
// warn, error), so a page's error count is the game's.
namespace engine {

void InstallConsoleLog();

}  // namespace engine
