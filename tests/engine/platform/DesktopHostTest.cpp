/*
 * Checks that a vibration without a controller becomes one debug line and that zero milliseconds
 * writes none; skipped when a controller is connected.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopHost.h"
#include "engine/platform/Log.h"

using namespace engine;

TEST(DesktopHostTest, WithoutAControllerVibrationIsALogLine) {
  DesktopHost host;
  if (host.HasController()) GTEST_SKIP() << "a controller is connected";
  log::Capture capture;
  host.Vibrate(100);
  host.Vibrate(0);  // nothing to do
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 100 ms"));
  EXPECT_EQ(capture.Entries().size(), 1u);
}
