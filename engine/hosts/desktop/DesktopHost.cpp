/*
 * Passes analytics points to the JSON-lines sink and turns vibration requests into controller
 * rumble. The controller is looked up at each request, so one plugged in or swapped later is found
 * without handling device events.
 */
#include "engine/hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Rumble strengths, of 0xFFFF: a firm low motor and a lighter high one, like a phone buzz.
constexpr Uint16 kLowFrequencyRumble = 0xA000;
constexpr Uint16 kHighFrequencyRumble = 0x6000;
constexpr int64_t kMaxRumbleMilliseconds = 5000;

}  // namespace

DesktopHost::DesktopHost(std::filesystem::path analyticsFile) : analytics_(std::move(analyticsFile)) {
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllers_) log::Debug("host: no game-controller support ({})", SDL_GetError());
}

DesktopHost::~DesktopHost() {
  // The controller must be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHost::LogEvent(const std::string& key) { analytics_.LogEvent(key); }

void DesktopHost::LogEvent(const std::string& key, const std::string& value) { analytics_.LogEvent(key, value); }

_SDL_GameController* DesktopHost::Controller() {
  if (!controllers_) return nullptr;
  // An unplugged controller leaves a stale handle; closing it lets the search below pick another.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    // Refreshes SDL's view of the devices before they are counted.
    SDL_GameControllerUpdate();
    for (int i = 0, n = SDL_NumJoysticks(); i < n && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_;
}

void DesktopHost::Vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  // Clamped in 64 bits before narrowing: 4294967297 ms gives 5000, where a bare cast would wrap to
  // 1.
  const auto duration = static_cast<Uint32>(std::min(milliseconds, kMaxRumbleMilliseconds));
  if (_SDL_GameController* pad = Controller()) {
    if (SDL_GameControllerRumble(pad, kLowFrequencyRumble, kHighFrequencyRumble, duration) == 0) return;
  }
  log::Debug("vibrate {} ms", milliseconds);
}

}  // namespace engine
