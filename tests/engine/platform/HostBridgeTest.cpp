/*
 * Checks what Host() answers with: by default its calls end up as debug log lines, after
 * RecordingHost::Install() they are recorded instead, and InstallHost(nullptr) brings the log
 * lines back.
 */
#include <gtest/gtest.h>

#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "support/RecordingHost.h"

using namespace engine;

TEST(HostBridgeTest, DefaultHostWritesDebugLines) {
  log::Capture capture;
  Host().LogEvent("entergametotal");
  Host().LogEvent("enterlevel", "12");
  Host().Vibrate(30);
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "analytics entergametotal"));
  // The value follows the event key after one space; the form without a value logs the key alone.
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "analytics enterlevel 12"));
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 30 ms"));
}

TEST(HostBridgeTest, InstalledHostReceivesCallsUntilReset) {
  RecordingHost& recording = RecordingHost::Install();
  Host().LogEvent("enterlevel", "3");
  Host().Vibrate(1);
  EXPECT_EQ(recording.points, (std::vector<RecordingHost::Point>{{"enterlevel", "3"}}));
  EXPECT_EQ(recording.vibrations, std::vector<int64_t>{1});

  InstallHost(nullptr);
  log::Capture capture;
  Host().Vibrate(2);
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 2 ms"));
}
