// What every test runs with, as the game starts: the desktop's decoders and every
// asset loader and component type, registered once; and a fresh run-wide state before
// and after each test, so no test sees what another left behind. Every canvas that
// sends the draws it kept also draws afresh, and a difference fails the test: the
// whole suite checks that whatever changes the UI is seen.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameSetup.h"
#include "game/dev/DevRegistration.h"
#include "support/RunWideState.h"

namespace {

class GameEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::InstallDesktopCodecs();
    RegisterAllComponents({RegisterDevComponents});
    engine::Canvas::SetKeptDrawsCheck([](std::string_view canvas) {
      ADD_FAILURE() << "canvas '" << canvas << "' sent draws it kept that differ from what it draws now";
    });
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
