#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"
#include "tests/game/core/Fakes.h"

namespace {

using fakes::kHour;

// A month past the build: answers must fall after the build's day.
const int64_t kUnixNow = BuildUnixTime() + 30 * 86400;

class ServerTimeTest : public fakes::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    clock->Set(engine::DateTime::FromUnixSeconds(kUnixNow));
  }
  void StartRequest(std::string host = "time.test") { engine::Tasks().Start(GameTool::GetSeverTime(std::move(host))); }
  // Starts the request, lets it wait a frame, then answers it.
  void Serve(engine::FakeResponse response) {
    response.held = true;
    http->RespondToAny(std::move(response));
    StartRequest();
    engine.Step(0.1f);
    ASSERT_FALSE(GameTool::IsServerTimeDownload);
    http->Release();
    engine.Step(0.1f);
  }
  void Answer(const std::string& text) { Serve(engine::FakeResponse::Text(text)); }
  // Each case starts as a fresh start does: no answer yet and no version time.
  static void ForgetTheAnswer() {
    GameTool::ServerTime = {};
    GameTool::GameTimerScend = 0;
    GameTool::IsServerTimeDownload = false;
    GameApp::DicVersionTime.clear();
  }
};

TEST_F(ServerTimeTest, WithoutAnAnswerTheGameClockIsTheLocalClock) {
  clock->SetOffset(8 * kHour);
  EXPECT_EQ(GameTool::GetTime(), kUnixNow + 8 * 3600);
  clock->Advance(90);
  EXPECT_EQ(GameTool::GetTime(), kUnixNow + 8 * 3600 + 90);
}

TEST_F(ServerTimeTest, TheAnswerSetsServerTimeForEachDeviceOffset) {
  // The answer is 100 s past the device's UTC time.
  const std::string answer = "xx" + std::to_string((kUnixNow + 100) * 1000);
  const struct {
    int64_t offsetHours;
    int64_t expected;
  } cases[] = {
      {8, kUnixNow + 100 + 8 * 3600},   // the local wall clock of the answer
      {0, kUnixNow + 100 - 8 * 3600},   // differs from it by offset - 8 h
      {-5, kUnixNow + 100 - 18 * 3600},
  };
  for (const auto& c : cases) {
    ForgetTheAnswer();
    clock->SetOffset(c.offsetHours * kHour);
    Answer(answer);
    ASSERT_EQ(http->requests().back(), "https://time.test/cgi-bin/gts/time5a.pr?a=1");
    EXPECT_TRUE(GameTool::IsServerTimeDownload);
    EXPECT_EQ(GameTool::GetTime(), c.expected) << c.offsetHours;
    EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(c.expected)) << c.offsetHours;
  }
}

TEST_F(ServerTimeTest, FailuresAndUnreadableAnswersKeepTheLocalClock) {
  for (const char* answer : {"xxnot-a-number", "x", "", "xx1e400", "xxNaN"}) {
    ForgetTheAnswer();
    engine::log::Capture log;
    Answer(answer);
    EXPECT_FALSE(GameTool::IsServerTimeDownload) << answer;
    EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow)) << answer;
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u) << answer;
  }
  ForgetTheAnswer();
  Serve(engine::FakeResponse::Error("timed out"));
  EXPECT_FALSE(GameTool::IsServerTimeDownload);
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow));
}

// Only a time from the build's day to a day past the device's clock is believed: an
// older one would date the version before it existed, a later one would hide every
// later start's time off line.
TEST_F(ServerTimeTest, OnlyAnAnswerWithinThePlausibleWindowIsBelieved) {
  const int64_t build = BuildUnixTime();
  const struct {
    int64_t unixSeconds;
    bool believed;
  } cases[] = {
      {build, true},
      {kUnixNow + 24 * 3600, true},
      {kUnixNow - 3 * 365 * 86400, build <= kUnixNow - 3 * 365 * 86400},
      {build - 1, false},
      {-1'700'000'000, false},  // 1916
      {0, false},
      {kUnixNow + 24 * 3600 + 1, false},
      {253'402'300'799, false},  // 9999-12-31
  };
  for (const auto& c : cases) {
    ForgetTheAnswer();
    engine::log::Capture log;
    Answer("xx" + std::to_string(c.unixSeconds * 1000));
    EXPECT_EQ(GameTool::IsServerTimeDownload, c.believed) << c.unixSeconds;
    if (c.believed) continue;
    EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow)) << "the local clock is stored";
    EXPECT_TRUE(log.ContainsSubstring("a time before this build or more than a day past the device clock"))
        << c.unixSeconds;
  }
}

// The answer's bytes reach the log escaped: they cannot make a line of their own.
TEST_F(ServerTimeTest, AnUnreadableAnswerIsLoggedEscaped) {
  engine::log::Capture log;
  Answer("xx\n[error] forged\x1b[2J\xff");
  EXPECT_FALSE(GameTool::IsServerTimeDownload);
  EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::log::Level::Warning,
                           "Time service answered 'xx\\n[error] forged\\x1b[2J\\xff', which is not a time; the game "
                           "clock follows the device clock"));
}

TEST_F(ServerTimeTest, AnEmptyHostSendsNothing) {
  StartRequest("");
  EXPECT_TRUE(http->requests().empty());
  EXPECT_FALSE(GameTool::IsServerTimeDownload);
  EXPECT_EQ(GameApp::DicVersionTime.at(GameVersion()), static_cast<double>(kUnixNow));
}

TEST_F(ServerTimeTest, WithTheAnswerInUseTheClockMovesWithTheGameTimer) {
  engine::Tasks().Start(GameApp::OnGameTimer());
  Run(2);
  Answer("xx" + std::to_string(kUnixNow * 1000));
  const int64_t start = GameTool::GetTime();
  for (int tick = 1; tick <= 3; ++tick) {
    Run(1);
    EXPECT_EQ(GameTool::GetTime(), start + tick);
  }
  clock->Advance(1000);  // the device clock no longer matters
  EXPECT_EQ(GameTool::GetTime(), start + 3);
}

}  // namespace
