#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"
#include "tests/game/core/Fakes.h"

namespace {

using fakes::kHour;
using fakes::kUnixNow;

class ServerTimeTest : public fakes::CoreTest {
 protected:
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
