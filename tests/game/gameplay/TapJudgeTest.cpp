// Perfect taps: where a tap falls in its window, the combo it keeps, and what a Perfect
// tap shows and pays, played through the ball's own taps on a course with a turning
// cannon.
#include "GameplayTestSupport.h"

#include <cmath>

#include "engine/anim/Animator.h"

#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/NextShot.h"
#include "game/gameplay/TapJudge.h"
#include "game/gameplay/TapWindows.h"

namespace {

TEST(TapVerdictTest, TheMiddleThirdOfAWindowIsPerfect) {
  const auto inside = [](int frames, int index) { return TapPlace{TapPlace::Kind::Inside, frames, index}; };
  struct Case {
    TapPlace place;
    TapVerdict verdict;
  };
  const Case cases[] = {
      {inside(1, 0), TapVerdict::Perfect},  // a window of one frame has nothing but its middle
      {inside(2, 0), TapVerdict::Perfect},
      {inside(2, 1), TapVerdict::Perfect},
      {inside(3, 0), TapVerdict::Good},
      {inside(3, 1), TapVerdict::Perfect},
      {inside(3, 2), TapVerdict::Good},
      {inside(14, 4), TapVerdict::Good},  // 14 frames: the middle third is frames 5 to 8
      {inside(14, 5), TapVerdict::Perfect},
      {inside(14, 8), TapVerdict::Perfect},
      {inside(14, 9), TapVerdict::Good},
      {{TapPlace::Kind::Outside, 0, 0}, TapVerdict::Miss},
      {{TapPlace::Kind::Open, 0, 0}, TapVerdict::Open},
      {{TapPlace::Kind::Unknown, 0, 0}, TapVerdict::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Judge(c.place), c.verdict) << "frame " << c.place.index << " of " << c.place.frames;
}

// Level 7: a turning cannon above the start, a coin above it and a target cannon above
// that; a shot from the turning cannon that misses the target hits the frame.
class TapJudgeTest : public GameplaySoundTest {
 protected:
  void PutTables() override {
    GameplayTest::PutTables();
    tables.PutRows("Level_Item", {LevelRow(7, "50")});
  }
  void SetUp() override {
    GameplaySoundTest::SetUp();
    judge = &player->gameObject().AddComponent<TapJudge>();
  }

  // Into the turning cannon, and the windows of the shot from there, as the bot sweeps
  // them.
  WindowScan RideTheTurner() {
    StartRun(LevelType::Normal, 7);
    Tap();
    StepSeconds(0.3f);
    EXPECT_EQ(RidingIn(*player), Element("Turner"));
    FlightPredictor predictor;
    std::vector<engine::Ref<MapItem>> ahead;
    NextShot next;
    EXPECT_TRUE(next.SetUp(*player, predictor, ahead, kDt));
    return ScanWindows(predictor, FlightPredictor::Exact(next.shot), next.y, predictor.CycleFrames(kDt, 600));
  }
  // The tap read `frames` frames after the next one.
  void TapIn(int frames) {
    Step(frames);
    engine::Input::InjectTap();
    Step(1);
  }
  Element_Cannon_Base* Element(const char* name) const {
    const auto& segment = mapControl->GetNormalLevelData()->ListMap()[0];
    return segment->transform().Find(name)->gameObject().GetComponent<Element_Cannon_Base>();
  }
  const RunTally& Tally() const { return mapControl->GetNormalLevelData()->Tally(); }
  static size_t Flashes() {
    size_t n = 0;
    for (const auto& child : PoolManager::QueueItemRoot().children()) n += child->name() == TapJudge::FlashTemplate;
    return n;
  }

  TapJudge* judge = nullptr;
};

// A few predictions a frame, frame after frame, learn what the bot's sweep finds at once,
// and each frame's posing leaves the turning gun where its animator has it by then.
TEST_F(TapJudgeTest, TheSweepLearnsOverFramesWhatOneSweepFindsAndLeavesTheCourseAsItIs) {
  const WindowScan scan = RideTheTurner();
  ASSERT_FALSE(scan.windows.empty());
  FlightPredictor predictor;
  std::vector<engine::Ref<MapItem>> ahead;
  NextShot next;
  ASSERT_TRUE(next.SetUp(*player, predictor, ahead, WindowSweep::kStep));
  WindowSweep sweep;
  const double begun = engine::Time::time();
  sweep.Begin(next.shot, next.y, scan.cycleFrames, begun);
  const engine::Animator& turning = *Element("Turner")->gameObject().GetComponent<engine::Animator>();
  const engine::Transform& gun = *Element("Turner")->Gun;
  int frames = 0;
  while (sweep.Advance(predictor, engine::Time::time(), 60)) {
    EXPECT_NEAR(std::remainder(gun.localRotation() + 360 * turning.stateTime() / 2.4f, 360.0f), 0, 0.01f);
    Step(1);
    ASSERT_LT(++frames, 300);
  }
  EXPECT_GT(frames, 3);  // spread over frames, not done at once
  const double now = engine::Time::time();
  const auto readAt = [&](int frame) { return begun + (frame + 1) * static_cast<double>(WindowSweep::kStep); };
  for (const TapWindow& w : scan.windows)
    for (int k = w.first; k <= w.last; ++k) {
      const TapPlace place = sweep.Place(predictor, readAt(k), now);
      EXPECT_EQ(place.kind, TapPlace::Kind::Inside) << k;
      EXPECT_EQ(place.frames, w.Frames()) << k;
      EXPECT_EQ(place.index, k - w.first) << k;
    }
  const TapPlace outside = sweep.Place(predictor, readAt(scan.windows[0].first - 1), now);
  EXPECT_EQ(outside.kind, TapPlace::Kind::Outside);
}

// The first window that opens a few frames from now, so a tap can still reach its start.
const TapWindow& Upcoming(const WindowScan& scan) {
  for (const TapWindow& w : scan.windows)
    if (w.first >= 4) return w;
  return scan.windows.front();
}

TEST_F(TapJudgeTest, ATapInTheMiddleOfItsWindowIsPerfectAndRaisesTheCoinsWorth) {
  const WindowScan scan = RideTheTurner();
  EXPECT_EQ(judge->lastVerdict(), TapVerdict::Open);  // straight up from the start: any moment does
  ASSERT_FALSE(scan.windows.empty());
  const TapWindow& window = Upcoming(scan);
  ASSERT_GE(window.Frames(), 4);
  EventRecorder judged(EventNames::OnComboChange);
  mapControl->GetNormalLevelData()->Tally().combo = 1;  // as after a Perfect tap before

  TapIn(window.first + window.Frames() / 2);
  EXPECT_EQ(judge->lastVerdict(), TapVerdict::Perfect);
  EXPECT_EQ(Tally().combo, 2);
  EXPECT_EQ(Tally().perfectTaps, 1);
  EXPECT_EQ(Plays("Perfect"), 1);
  EXPECT_EQ(Flashes(), 1u);
  ASSERT_EQ(judged.payloads.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(judged.payloads[0]), 2);

  // The shot goes where its window said, and the coin on the way pays double: two
  // Perfect taps in a row.
  StepSeconds(0.5f);
  EXPECT_EQ(RidingIn(*player), Element("Target"));
  EXPECT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 2);
}

TEST_F(TapJudgeTest, ATapAtTheEdgeOfItsWindowIsGoodAndOneOutsideIsAMissBothEndingTheCombo) {
  for (const int early : {0, 2}) {
    const WindowScan scan = RideTheTurner();
    const TapWindow& window = Upcoming(scan);
    RunTally& tally = mapControl->GetNormalLevelData()->Tally();
    tally.combo = 3;  // as after three Perfect taps
    TapIn(window.first - early);
    EXPECT_EQ(judge->lastVerdict(), early ? TapVerdict::Miss : TapVerdict::Good) << early;
    EXPECT_EQ(tally.combo, 0);
    EXPECT_EQ(tally.timedTaps, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(PlayerInfo::getInstance().IsDie(), early != 0);
    gameManager->ChangeState(GameState::End);
    mapControl->EndLevel();
  }
  EXPECT_EQ(Plays("Perfect"), 0);
  EXPECT_EQ(Flashes(), 0u);
}

}  // namespace
