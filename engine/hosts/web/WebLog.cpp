/*
 * Sends the engine's log to the browser console, passing pointer and length because a string_view
 * need not be null-terminated.
 */
#include "engine/hosts/web/WebLog.h"

#include "engine/platform/Log.h"

extern "C" void cc_console(int level, const char* text, int length);  // platform.js

namespace engine {
namespace {

void ToConsole(log::Level level, std::string_view text) {
  cc_console(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

}  // namespace

void InstallConsoleLog() { log::SetSink(&ToConsole); }

}  // namespace engine
