/*
 * Checks how coroutine tasks wait, resume and end when frames are stepped by hand. Each test makes
 * its own Engine before it calls Tasks(), starts tasks, advances time with Step and compares what
 * the tasks wrote through pointers to the test's locals. Those locals must therefore outlive the
 * last resumption of the task that writes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

Task WaitThenMark(float seconds, int64_t* resumedFrame) {
  co_await WaitForSeconds{seconds};
  *resumedFrame = Time::frameCount();
}

// Never finishes by itself, so it runs until it is stopped. It counts after the wait, so starting
// it alone leaves the count at 0.
Task CountFrames(int* count) {
  for (;;) {
    co_await NextFrame{};
    ++*count;
  }
}

TEST(TaskRunnerTest, ScaledWaitResumesOnTheFrameItsTimeHasPassed) {
  struct Case {
    float timeScale;
    int64_t expectedFrame;
  };
  for (Case c : {Case{1.0f, 10}, Case{0.5f, 20}}) {
    Engine engine;
    // Each step of 0.1 adds 0.1 or 0.05 scaled seconds, so a wait of one second takes 10 or 20
    // steps.
    engine.clock().SetTimeScale(c.timeScale);
    int64_t resumed = -1;
    Tasks().Start(WaitThenMark(1.0f, &resumed));
    // The bound ends the loop even if the task never resumes; resumed then stays -1 and the check
    // fails.
    for (int i = 0; i < 30 && resumed < 0; ++i) engine.Step(0.1f);
    EXPECT_EQ(resumed, c.expectedFrame) << "time scale " << c.timeScale;
  }
}

TEST(TaskRunnerTest, UnscaledWaitIgnoresTimeScale) {
  Engine engine;
  engine.clock().SetTimeScale(0);
  int64_t resumed = -1;
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures would die with the temporary lambda at the end of this statement.
  Tasks().Start([](int64_t* out) -> Task {
    co_await WaitForSecondsRealtime{0.5f};
    *out = Time::frameCount();
  }(&resumed));
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_EQ(resumed, 5);
}

TEST(TaskRunnerTest, ZeroWaitStillResumesOnALaterFrame) {
  Engine engine;
  engine.Step(0.1f);
  int64_t resumed = -1;
  Tasks().Start(WaitThenMark(0.0f, &resumed));
  EXPECT_EQ(resumed, -1);
  engine.Step(0.1f);
  EXPECT_EQ(resumed, 2);
}

TEST(TaskRunnerTest, StoppedTaskNeverResumes) {
  Engine engine;
  int count = 0;
  TaskHandle h = Tasks().Start(CountFrames(&count));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(Tasks().IsRunning(h));
  Tasks().Stop(h);
  EXPECT_FALSE(Tasks().IsRunning(h));
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(count, 2);
}

TEST(TaskRunnerTest, StartRunsAtOnceAndGuardDropsTaskOfDestroyedObject) {
  Engine engine;
  bool ranBeforeWait = false;
  int count = 0;
  auto& owner = CreateGameObject("owner");
  Tasks().Start([](bool* ran, int* n) -> Task {
    *ran = true;
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  }(&ranBeforeWait, &count), &owner);
  EXPECT_TRUE(ranBeforeWait);
  engine.Step(0.1f);
  EXPECT_EQ(count, 1);
  engine.DestroyImmediate(owner);
  engine.Step(0.1f);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Tasks().runningCount(), 0u);
}

TEST(TaskRunnerTest, WaitConditionMayStartAndStopRoutines) {
  Engine engine;
  int started = 0;
  int resumed = 0;
  TaskHandle self;
  // The condition starts enough routines to move the runner's storage, then stops its own.
  WaitUntil spawnMany{[&started, &self] {
    for (int i = 0; i < 64; ++i, ++started) Tasks().Start([]() -> Task { co_await NextFrame{}; }());
    Tasks().Stop(self);
    return true;
  }};
  self = Tasks().Start([](WaitUntil* until, int* n) -> Task {
    co_await *until;
    ++*n;
  }(&spawnMany, &resumed));
  // Becomes true only once the first condition has run, so after == 1 within a single step shows
  // that the runner carries on to later tasks after its storage has moved.
  WaitUntil ready{[&started] { return started > 0; }};
  int after = 0;
  Tasks().Start([](WaitUntil* until, int* n) -> Task {
    co_await *until;
    ++*n;
  }(&ready, &after));
  engine.Step(0.1f);
  EXPECT_EQ(started, 64);
  EXPECT_EQ(resumed, 0);  // stopped by its own condition: never resumed
  EXPECT_FALSE(Tasks().IsRunning(self));
  EXPECT_EQ(after, 1);
  engine.Step(0.1f);
  EXPECT_EQ(Tasks().runningCount(), 0u);
}

TEST(TaskRunnerTest, TaskThatStopsItselfEndsCleanly) {
  Engine engine;
  TaskHandle self;
  int steps = 0;
  self = Tasks().Start([](TaskHandle* me, int* n) -> Task {
    co_await NextFrame{};
    ++*n;
    // Stops the task from inside its own body, so its frame must survive until the next co_await.
    // The second increment must never run, which leaves steps at 1.
    Tasks().Stop(*me);
    co_await NextFrame{};
    ++*n;
  }(&self, &steps));
  for (int i = 0; i < 4; ++i) engine.Step(0.1f);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(Tasks().IsRunning(self));
}

}  // namespace

namespace {

Task Record(std::vector<int>* out, int n) {
  for (;;) {
    co_await NextFrame{};
    out->push_back(n);
  }
}

// A stopped routine's slot is reused by the next one started: its old handle must
// neither report the new routine as its own nor stop it, and routines still resume
// in the order they were started, not in the order of their slots.
TEST(TaskRunnerTest, OldHandlesDoNotReachRoutinesThatReuseTheirSlot) {
  Engine engine;
  std::vector<int> order;
  Tasks().Start(Record(&order, 1));
  TaskHandle old = Tasks().Start(Record(&order, 2));
  Tasks().Start(Record(&order, 3));
  Tasks().Stop(old);
  TaskHandle reused = Tasks().Start(Record(&order, 4));
  EXPECT_NE(old, reused);
  EXPECT_FALSE(Tasks().IsRunning(old));
  Tasks().Stop(old);
  engine.Step(0.1f);
  EXPECT_TRUE(Tasks().IsRunning(reused));
  // Routine 4 started last, so it comes last; going by slots would give 1, 4, 3.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Tasks().runningCount(), 3u);
}

}  // namespace
