/*
 * Keeps the one installed set of screens, starting with the do-nothing default.
 */
#include "game/gameplay/GameScreens.h"

#include "engine/base/RunWide.h"

namespace {

std::unique_ptr<GameScreens>& Installed() {
  static std::unique_ptr<GameScreens> screens = std::make_unique<GameScreens>();
  [[maybe_unused]] static const bool enrolled = engine::EnrolReset([] { GameScreens::Install(nullptr); });
  return screens;
}

}  // namespace

GameScreens& GameScreens::Current() { return *Installed(); }

// Replacing destroys the previous screens, so a reference kept from Current() must not outlive
// this call.
void GameScreens::Install(std::unique_ptr<GameScreens> screens) {
  Installed() = screens ? std::move(screens) : std::make_unique<GameScreens>();
}
