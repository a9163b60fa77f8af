// What every test runs with, as the game starts: the desktop's decoders and every
// asset loader and component type, registered once.
#include <gtest/gtest.h>

#include "engine/platform/desktop/DesktopPlatform.h"
#include "game/app/GameSetup.h"

namespace {

class GameEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::InstallDesktopCodecs();
    RegisterAllComponents();
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameEnvironment);

}  // namespace
