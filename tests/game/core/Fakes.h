#pragma once
// A fixture that gives each core test a fresh engine, an in-memory settings store,
// a hand-moved clock and a scripted HTTP client.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/MemorySettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"

namespace fakes {

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kUnixNow = 1'700'000'000;
constexpr int64_t kHour = 3600 * engine::kTicksPerSecond;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<engine::MemorySettingsStore>();
    store = s.get();
    engine::InstallSettings(std::move(s));
    auto c = std::make_unique<engine::ManualClock>(engine::DateTime::FromUnixSeconds(kUnixNow), 0);
    clock = c.get();
    engine::InstallClock(std::move(c));
    auto h = std::make_unique<engine::FakeHttpClient>();
    http = h.get();
    engine::InstallHttp(std::move(h));
  }
  // Runs frames of 0.1 s for `seconds` of game time.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) engine.Step(0.1f);
  }

  engine::log::Capture quiet;  // keeps expected log lines out of the test output
  engine::Engine engine;
  engine::MemorySettingsStore* store = nullptr;
  engine::ManualClock* clock = nullptr;
  engine::FakeHttpClient* http = nullptr;
};

}  // namespace fakes
