/*
 * Exercises the static state of GameApp: the version time, the once-a-second game timer, the
 * events sent on pause, focus and quit, and the last login time. A test moves the fixture's fake
 * clock or sends an engine message, then reads the result through GameApp or straight from the
 * store. The first version time to arrive, whether set, loaded or taken from the clock, stands
 * against later ones. Counter notes the off-line time during each event, which lets a test check
 * the order of writes.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerPrefsKey.h"
#include "tests/game/core/Fakes.h"

namespace {

using fakes::kHour;
using fakes::kUnixNow;

using GameAppTest = fakes::CoreTest;

TEST_F(GameAppTest, TheVersionTimeIsSetOnceAndStoredUnderTheVersion) {
  engine::log::Capture log;
  // The 999 ms are dropped, so the stored text is whole seconds. The second call changes nothing
  // and logs nothing, hence the single log entry.
  GameApp::SetVersionTime(engine::DateTime::FromUnixSeconds(kUnixNow).AddMilliseconds(999));
  GameApp::SetVersionTime(engine::DateTime::FromUnixSeconds(kUnixNow + 500));
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow));
  EXPECT_EQ(store->GetString(GameVersion()), "1700000000");
  EXPECT_TRUE(log.Contains(engine::log::Level::Info, std::string("设置版本时间:") + GameVersion() + "     1700000000"));
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(GameAppTest, AskingFirstTakesTheLocalClockAndALaterAnswerChangesNothing) {
  // With nothing set, the getter takes UTC plus the offset, here 7200 s more, and fixes that
  // value, so the set call that follows is ignored.
  clock->SetOffset(2 * kHour);
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow + 2 * 3600));
  GameApp::SetVersionTime(engine::DateTime::FromUnixSeconds(kUnixNow + 999));
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow + 2 * 3600));
}

TEST_F(GameAppTest, AStoredVersionTimeWinsOverLaterValues) {
  store->SetString(GameVersion(), "1600000000");
  // Loading comes before the set call, which then finds a version time already in place.
  GameApp::ReadStoredVersionTime();
  GameApp::SetVersionTime(engine::DateTime::FromUnixSeconds(kUnixNow));
  EXPECT_EQ(GameApp::GetVersionTime(), 1600000000.0);
  EXPECT_EQ(store->GetString(GameVersion()), "1600000000");
}

TEST_F(GameAppTest, ANewVersionGetsAFreshVersionTimeAndTheOldVersionsKeyStays) {
  store->SetString("0.9.0", "1600000000");  // saved by the version installed before
  // The only saved key belongs to another version, so nothing is loaded and the set call below is
  // accepted.
  GameApp::ReadStoredVersionTime();
  GameApp::SetVersionTime(engine::DateTime::FromUnixSeconds(kUnixNow));
  EXPECT_EQ(GameApp::GetVersionTime(), static_cast<double>(kUnixNow));
  EXPECT_EQ(store->GetString(GameVersion()), "1700000000");
  EXPECT_EQ(store->GetString("0.9.0"), "1600000000");
}

struct Counter {
  int calls = 0;
  std::vector<std::any> payloads;
  std::vector<double> offLineSeen;
  void On(const std::any& data) {
    ++calls;
    payloads.push_back(data);
    // Read inside the handler, so a test can tell whether the time was written before the event
    // went out.
    offLineSeen.push_back(GameApp::OffLineTime());
  }
};

TEST_F(GameAppTest, TheGameTimerTicksOncePerSecondOfGameTime) {
  Counter ticks;
  EventManager::Add(EventNames::ON_GAME_TIMER, GameEvent::Of(&ticks, &Counter::On));
  engine::Tasks().Start(GameApp::OnGameTimer());
  // 600 steps of 1/60 s make ten seconds, so ten ticks, each without a payload.
  for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(GameApp::GameTime, 10.0);
  EXPECT_EQ(ticks.calls, 10);
  EXPECT_FALSE(ticks.payloads.back().has_value());
}

TEST_F(GameAppTest, PauseWritesTheOffLineTimeBeforeTheEvent) {
  GameApp::Instance();
  Counter pause, focus, quit;
  EventManager::Add(EventNames::APPLICATION_PAUSE, GameEvent::Of(&pause, &Counter::On));
  EventManager::Add(EventNames::APPLICATION_FOCUS, GameEvent::Of(&focus, &Counter::On));
  EventManager::Add(EventNames::APPLICATION_Quit, GameEvent::Of(&quit, &Counter::On));

  engine.SendApplicationPause(true);
  ASSERT_EQ(pause.calls, 1);
  EXPECT_TRUE(std::any_cast<bool>(pause.payloads[0]));
  EXPECT_EQ(pause.offLineSeen[0], static_cast<double>(kUnixNow));

  // A minute passes so that a write on resume would show up as kUnixNow + 60.
  clock->Advance(60);
  engine.SendApplicationPause(false);
  ASSERT_EQ(pause.calls, 2);
  EXPECT_FALSE(std::any_cast<bool>(pause.payloads[1]));
  EXPECT_EQ(GameApp::OffLineTime(), static_cast<double>(kUnixNow));  // resuming writes nothing

  engine.SendApplicationFocus(true);
  ASSERT_EQ(focus.calls, 1);
  EXPECT_TRUE(std::any_cast<bool>(focus.payloads[0]));

  engine.SendApplicationQuit();
  ASSERT_EQ(quit.calls, 1);
  EXPECT_EQ(quit.offLineSeen[0], static_cast<double>(kUnixNow + 60));
}

TEST_F(GameAppTest, TheReturnCheckKeepsTheLatestTimeWhenTheClockGoesBack) {
  GameApp::SetVersionTime(engine::SystemClock().LocalNow());
  clock->Advance(3600);
  GameApp::CheckOffLineReward();
  EXPECT_EQ(GameApp::LastLoginTime(), static_cast<double>(kUnixNow + 3600));

  // The clock now reads kUnixNow + 1800: past the version time but below the stored kUnixNow +
  // 3600, so the larger value stays.
  clock->Advance(-1800);  // set back, still after the version's first start
  GameApp::CheckOffLineReward();
  EXPECT_EQ(GameApp::LastLoginTime(), static_cast<double>(kUnixNow + 3600));

  clock->Advance(-7200);  // before the version's first start
  // The clock is now 5400 s before the version time. With the key removed first, a write by the
  // check would be seen.
  store->DeleteKey(PlayerPrefsKey::LastLoginTimeKey);
  GameApp::CheckOffLineReward();
  EXPECT_FALSE(store->HasKey(PlayerPrefsKey::LastLoginTimeKey));
}

}  // namespace
