/*
 * Checks two effects of the desktop host: analytics points written as JSON lines to the file it is
 * given, and vibration turned into a log line when no controller is connected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/hosts/desktop/DesktopHost.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Deletes what an earlier run left, so the first line read belongs to this run. Removing a file
// that does not exist is no error.
std::filesystem::path TempFile(const char* name) {
  const auto file = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(file);
  return file;
}

}  // namespace

TEST(DesktopHostTest, AnalyticsPointsGoToItsFileInBothForms) {
  const auto file = TempFile("cc-desktop-host.jsonl");
  {
    // The host is destroyed before the file is read, so the check does not depend on when it
    // writes.
    DesktopHost host(file);
    host.LogEvent("entergametotal");
    host.LogEvent("enterlevel", "2");
  }
  std::ifstream in(file);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // The closing brace right after the key shows that the short form has no "value" member.
  EXPECT_NE(first.find(R"("key":"entergametotal"})"), std::string::npos) << first;
  EXPECT_NE(second.find(R"("key":"enterlevel","value":"2"})"), std::string::npos) << second;
  std::filesystem::remove(file);
}

TEST(DesktopHostTest, WithoutAControllerVibrationIsALogLine) {
  DesktopHost host(TempFile("cc-desktop-host-unused.jsonl"));
  if (host.HasController()) GTEST_SKIP() << "a controller is connected";
  // Starts after construction, so whatever the host logs while starting is not counted.
  log::Capture capture;
  host.Vibrate(100);
  host.Vibrate(0);  // nothing to do
  EXPECT_TRUE(capture.Contains(log::Level::Debug, "vibrate 100 ms"));
  EXPECT_EQ(capture.Entries().size(), 1u);
}
