// A paused run holds still until the player resumes it: the button, the window losing
// focus and the application going to the background all pause it; getting the focus
// back does not resume it. Outside a run and under a video nothing pauses.
#include "GameplayTestSupport.h"

#include <algorithm>
#include <functional>

#include "engine/audio/AudioDevice.h"
#include "engine/time/Time.h"
#include "game/core/EventNames.h"
#include "game/gameplay/GamePause.h"

namespace {

class GamePauseTest : public GameplaySoundTest {
 protected:
  void SetUp() override {
    GameplaySoundTest::SetUp();
    GamePause::getInstance().Init();
  }
  GamePause& pause() { return GamePause::getInstance(); }
  size_t PauseCards() const {
    return static_cast<size_t>(std::count(screens->calls.begin(), screens->calls.end(), "OpenPause"));
  }
};

TEST_F(GamePauseTest, EachWayOfPausingStopsTimeAndSoundUntilResumed) {
  StartRun(LevelType::Normal, 2);
  Tap();  // in flight
  const std::vector<std::function<void()>> ways = {
      [this] { pause().Pause(); },
      [] { EventManager::Call(EventNames::APPLICATION_FOCUS, false); },
      [] { EventManager::Call(EventNames::APPLICATION_PAUSE, true); },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(i);
    ways[i]();
    ASSERT_TRUE(pause().IsPaused());
    EXPECT_EQ(PauseCards(), i + 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::Audio().isPaused());
    const float y = BallY();
    EventManager::Call(EventNames::APPLICATION_FOCUS, true);  // coming back is not resuming
    Tap();
    StepSeconds(2);
    EXPECT_EQ(BallY(), y);
    EXPECT_TRUE(pause().IsPaused());
    pause().Resume();
    EXPECT_EQ(screens->calls.back(), "ClosePause");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::Audio().isPaused());
    Step(1);
    EXPECT_GT(BallY(), y);
  }
}

TEST_F(GamePauseTest, NothingPausesOutsideARunOrWhileAVideoShows) {
  pause().Pause();  // no run yet
  EventManager::Call(EventNames::APPLICATION_FOCUS, false);
  EXPECT_FALSE(pause().IsPaused());
  StartRun(LevelType::Normal, 2);
  EventManager::Call(EventNames::OnVideoShow, true);
  EXPECT_TRUE(engine::Audio().isPaused());  // the video holds the game's sound
  EventManager::Call(EventNames::APPLICATION_FOCUS, false);
  EXPECT_FALSE(pause().IsPaused());
  EventManager::Call(EventNames::OnVideoShow, false);
  EXPECT_FALSE(engine::Audio().isPaused());
  EXPECT_EQ(PauseCards(), 0u);
}

}  // namespace
