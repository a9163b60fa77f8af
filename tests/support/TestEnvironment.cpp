// What every test runs with, as the game starts: the desktop's decoders and every
// asset loader and component type, registered once; and a fresh run-wide state before
// and after each test, so no test sees what another left behind.
#include <gtest/gtest.h>

#include "engine/hosts/desktop/DesktopPlatform.h"
#include "game/app/GameSetup.h"
#include "game/dev/DevRegistration.h"
#include "support/RunWideState.h"

namespace {

class GameEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::InstallDesktopCodecs();
    RegisterAllComponents({RegisterDevComponents});
  }
};

// Runs before a test's fixture is made and after it is gone.
class RunWideReset final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ResetRunWideState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetRunWideState(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameEnvironment);
const bool kResetInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunWideReset);
  return true;
}();

}  // namespace
