// What every test runs with, as the game starts, and nothing another test left behind:
// a fresh run before each test, and every run-wide reset after it. Every canvas that
// sends the draws it kept also draws afresh, and a difference fails the test: the
// whole suite checks that whatever changes the UI is seen.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/base/RunWide.h"
#include "engine/ui/Canvas.h"
#include "support/FreshRun.h"

namespace {

class GameEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::Canvas::SetKeptDrawsCheck([](std::string_view canvas) {
      ADD_FAILURE() << "canvas '" << canvas << "' sent draws it kept that differ from what it draws now";
    });
  }
};

// Runs before a test's fixture is made and after it is gone.
class FreshRunPerTest final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { StartFreshRun(); }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetRunWide(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameEnvironment);
const bool kFreshRunInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);
  return true;
}();

}  // namespace
