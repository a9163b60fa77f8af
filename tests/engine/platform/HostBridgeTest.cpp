#include <gtest/gtest.h>

#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"

using namespace engine;

TEST(HostBridgeTest, DefaultHostWritesDebugLines) {
  log::Capture capture;
  Host().LogEvent("entergametotal");
  Host().LogEvent("enterlevel", "12");
  Host().Vibrate(30);
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "analytics entergametotal"));
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "analytics enterlevel 12"));
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 30 ms"));
}

TEST(HostBridgeTest, InstalledHostReceivesCallsUntilReset) {
  struct Recorder final : HostBridge {
    int* calls;
    explicit Recorder(int* c) : calls(c) {}
    void LogEvent(const std::string&) override { ++*calls; }
    void LogEvent(const std::string&, const std::string&) override { ++*calls; }
    void Vibrate(int64_t) override { ++*calls; }
  };
  int calls = 0;
  InstallHost(std::make_unique<Recorder>(&calls));
  Host().Vibrate(1);
  InstallHost(nullptr);
  log::Capture capture;
  Host().Vibrate(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 2 ms"));
}
