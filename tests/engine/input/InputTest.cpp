/*
 * Drives the input system by queuing touch events through the static Input calls, stepping the
 * fixture's engine by hand and reading the touches each frame reports. Events show only once a
 * frame is stepped, so each test injects first and steps afterwards. Phases does the stepping
 * itself and writes one letter a frame: B began, M moved, S stationary, E ended, C canceled, '-'
 * absent. Reads of GetTouch after it see the last frame it stepped.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "tests/engine/input/InputFrames.h"

using namespace engine;

namespace {

using InputTest = test::InputFrames;

TEST_F(InputTest, PhasesAdvanceOncePerFrame) {
  Input::InjectTouch(3, TouchPhase::Began, {10, 10});
  // Nothing is injected for the second frame, so a finger still down turns from Began to
  // Stationary by itself.
  EXPECT_EQ(Phases(3, 2), "BS");
  Input::InjectTouch(3, TouchPhase::Moved, {30, 50});
  engine.Step(1.0f / 60);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last reported position: {30, 50} less {10, 10}.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 40}));
  EXPECT_EQ(Phases(3, 1), "S");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
  Input::InjectTouch(3, TouchPhase::Ended, {30, 50});
  EXPECT_EQ(Phases(3, 2), "E-");
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapBetweenFramesShowsBeganThenEnded) {
  Input::InjectTap({100, 200});
  // Both events are queued before the first step, but a finger shows one phase a frame, so the end
  // waits for the second.
  EXPECT_EQ(Phases(kKeyboardTouchId, 3), "BE-");
  // Two taps queued at once come one after the other, never merged.
  Input::InjectTap({1, 1});
  Input::InjectTap({2, 2});
  EXPECT_EQ(Phases(kKeyboardTouchId, 5), "BEBE-");
}

TEST_F(InputTest, TapsMadeWhileHeldWaitAndThenComeInOrder) {
  input.SetHeld(true);
  Input::InjectTouch(3, TouchPhase::Began, {10, 10});
  Input::InjectTouch(3, TouchPhase::Moved, {20, 20});  // a held tap is its begin and end
  Input::InjectTouch(3, TouchPhase::Ended, {30, 30});
  Input::InjectTouch(3, TouchPhase::Began, {40, 40});
  Input::InjectTouch(3, TouchPhase::Ended, {50, 50});
  EXPECT_EQ(Phases(3, 3), "---");
  input.SetHeld(false);
  engine.Step(1.0f / 60);
  ASSERT_EQ(Input::touchCount(), 1);
  // The first frame after the release carries the begin's own position; {20, 20} from the held
  // move is not merged into it.
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 10}));
  EXPECT_EQ(Phases(3, 4), "EBE-");
}

TEST_F(InputTest, TapAtTheCentreCarriesReferenceUnits) {
  Screen::SetSize(360, 640);  // half the reference size: one pixel is two units
  Input::InjectTap();
  engine.Step(1.0f / 60);
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.position, (Vec2{180, 320}));
  EXPECT_EQ(t.referencePosition, (Vec2{360, 640}));
  // The screen size is static and outlives this test, so it is set back for the others.
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST_F(InputTest, ABeganWithoutTheEndOfTheLastTouchCancelsIt) {
  // The button went down twice: the up was lost outside the window.
  Input::InjectTouch(kMouseTouchId, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  Input::InjectTouch(kMouseTouchId, TouchPhase::Began, {9, 9});
  Input::InjectTouch(kMouseTouchId, TouchPhase::Ended, {9, 9});
  // The second Began costs a frame: the old touch is canceled first, then the new one begins and
  // ends.
  EXPECT_EQ(Phases(kMouseTouchId, 4), "CBE-");
}

TEST_F(InputTest, SeveralFingersAreCountedSeparately) {
  Input::InjectTouch(1, TouchPhase::Began, {0, 0});
  Input::InjectTouch(2, TouchPhase::Began, {5, 5});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 2);
  Input::InjectTouch(1, TouchPhase::Canceled, {0, 0});
  EXPECT_EQ(Phases(1, 2), "C-");
  EXPECT_EQ(Input::touchCount(), 1);
  // An index is not a finger id: with finger 1 gone, finger 2 is found at index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, CancelAllEndsEveryTouchAndStrayEventsAreIgnored) {
  Input::InjectTouch(4, TouchPhase::Moved, {1, 1});   // never began
  Input::InjectTouch(5, TouchPhase::Ended, {1, 1});   // never began
  Input::InjectTouch(6, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 1);
  input.CancelAll();
  EXPECT_EQ(Phases(6, 2), "C-");
  EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, NewestSystemIsCurrentUntilItDies) {
  InputSystem* saved = InputSystem::Current();
  EXPECT_EQ(saved, &input);
  {
    // Constructing a system makes it current, and its destruction at the brace hands the role back
    // to the fixture's.
    InputSystem nested;
    EXPECT_EQ(InputSystem::Current(), &nested);
  }
  EXPECT_EQ(InputSystem::Current(), &input);
}

TEST_F(InputTest, EventsPastTheQueueCapacityAreDropped) {
  // The queue never grows: what does not fit is lost, the frame goes on.
  for (int i = 0; i < InputSystem::kMaxPending + 10; ++i) Input::InjectTouch(1, TouchPhase::Moved, {1, 1});
  // The moves have filled the queue, so this Began is lost; the moves themselves belong to a
  // finger that never began.
  Input::InjectTouch(2, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
