#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::log {
namespace {

std::vector<Entry> g_received;
void Receive(Level level, std::string_view text) { g_received.push_back({level, std::string(text)}); }

// The browser's console gets each line once, at its own level, and nothing below the
// minimum; without a sink the lines go back to stderr.
TEST(LogSink, TakesTheWrittenLinesAtTheirLevels) {
  g_received.clear();
  SetSink(&Receive);
  Debug("hidden");
  Info("shown {}", 1);
  Error("broken");
  SetSink(nullptr);
  Warning("to stderr");
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[0].level, Level::Info);
  EXPECT_EQ(g_received[0].text, "shown 1");
  EXPECT_EQ(g_received[1].level, Level::Error);
}

}  // namespace
}  // namespace engine::log
