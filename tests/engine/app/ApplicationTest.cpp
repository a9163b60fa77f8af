// The run loop over a device the test scripts: which frames run, what a pause, a focus
// change or a quit does, the step it measures and the final screenshot. No SDL.
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Its four bytes all differ, so a swapped channel on the way through the image file would show.
constexpr uint32_t kPictureColour = 0x336699FFu;

// Keeps a flat picture, as an offscreen surface would.
class PictureRenderer final : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  bool ReadPixels(Image& out) override {
    // The picture takes the size the renderer was made with, so the saved file shows what size the
    // application asked for.
    out = {outputWidth(), outputHeight(),
           std::vector<uint32_t>(static_cast<size_t>(outputWidth() * outputHeight()), kPictureColour)};
    return true;
  }
};

// Counts the frames it was given to show.
class CountingRenderer final : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  void EndFrame() override { ++framesEnded; }
  int framesEnded = 0;
};

// A device driven by the test: each poll moves the clock by `tick` (a display at the
// step's rate, unless a test drives the clock itself) and runs `script` with the poll's
// number.
class ScriptedPlatform final : public Platform {
 public:
  using Script = std::function<void(int poll, ScriptedPlatform& self, InputSystem&, PlatformEvents&)>;

  explicit ScriptedPlatform(Script s = {}) : script(std::move(s)) {}

  bool Open(const AppOptions&) override { return true; }
  Renderer& renderer() override { return window; }
  void PollEvents(InputSystem& input, PlatformEvents& events) override {
    now += tick;
    if (script) script(polls, *this, input, events);
    ++polls;
  }
  double Now() const override { return now; }
  void WaitWhilePaused() override { ++waits; }
  void PaceFrame(double) override {}
  std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, std::string& error) override {
    offscreenAsked.emplace_back(width, height);
    if (!offscreenWorks) {
      error = "no offscreen surface here";
      return nullptr;
    }
    return std::make_unique<PictureRenderer>(width, height);
  }

  Script script;
  double now = 0, tick = Application::kFixedStep;
  int polls = 0, waits = 0;
  bool offscreenWorks = true;
  std::vector<std::pair<int, int>> offscreenAsked;
  CountingRenderer window{90, 160};
};

// What the frames saw: each Update's step and the first touch's phase ('-' for none),
// and the application moments in order.
struct FrameLog : Behaviour {
  std::vector<float> steps;
  std::string phases;
  std::vector<std::string> moments;
  std::function<void(FrameLog&)> onUpdate;
  void Update() override {
    // The unscaled step, so a time scale could not disguise what the loop measured.
    steps.push_back(Time::unscaledDeltaTime());
    // The phase's enum value picks the letter, so the string must keep the enum's order. Only the
    // first touch is logged.
    phases += Input::touchCount() == 0 ? '-' : "BMSEC"[static_cast<int>(Input::GetTouch(0).phase)];
    // Called after the step is logged, so `steps.size()` already counts the current frame.
    if (onUpdate) onUpdate(*this);
  }
  void OnApplicationPause(bool paused) override { moments.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { moments.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { moments.push_back("quit"); }
};

AppOptions Window(int frames) {
  AppOptions o;
  // 0 sets no limit; the run then lasts until something asks to quit.
  o.frames = frames;
  o.width = 90;
  o.height = 160;
  return o;
}

// One application over a scripted device, with a frame log in its scene.
struct LoopRun {
  // Hands the application a scripted device, which is what makes the cast below valid. The log
  // object is created last, because it needs the application's scene.
  explicit LoopRun(AppOptions options, ScriptedPlatform::Script script = {})
      : app(std::move(options), std::make_unique<ScriptedPlatform>(std::move(script))),
        device(static_cast<ScriptedPlatform&>(app.platform())),
        log(CreateGameObject("log").AddComponent<FrameLog>()) {}

  // Must stay the first member: members are built in declaration order, and the two references
  // below point at things that live inside the application.
  Application app;
  ScriptedPlatform& device;
  FrameLog& log;
};

TEST(ApplicationLoopTest, FramesRunUntilTheCountOrAQuit) {
  const struct {
    const char* what;
    int frames;
    // A quit at poll 2 leaves the frames of polls 0 and 1, so two have run.
    int quitAtPoll;    // the device asks to quit at this poll; -1 never
    // Counted from 0, and the current frame still completes: a value of 3 means the fourth Update,
    // so four frames run.
    int quitInUpdate;  // the game calls Quit() in this frame's Update; -1 never
    int framesRun;
  } cases[] = {
      {"the count", 3, -1, -1, 3},
      {"the device's quit, before that poll's frame", 0, 2, -1, 2},
      {"a quit before the count", 5, 1, -1, 1},
      {"the game's quit, after the current frame", 0, -1, 3, 4},
  };
  for (const auto& c : cases) {
    LoopRun run(Window(c.frames), [&](int poll, ScriptedPlatform&, InputSystem&, PlatformEvents& events) {
      if (poll == c.quitAtPoll) events.OnQuitRequested();
    });
    run.log.onUpdate = [&](FrameLog& log) {
      // With -1 this compares against 0, which never matches, because the current frame has
      // already been logged.
      if (static_cast<int>(log.steps.size()) == c.quitInUpdate + 1) run.app.Quit();
    };
    int quits = 0;
    run.app.onQuit = [&] { ++quits; };
    EXPECT_EQ(run.app.Run(), 0) << c.what;
    EXPECT_EQ(run.app.framesRun(), c.framesRun) << c.what;
    EXPECT_EQ(run.log.steps.size(), static_cast<size_t>(c.framesRun)) << c.what;
    EXPECT_EQ(run.log.moments, std::vector<std::string>{"quit"}) << c.what;
    // However the run ends, the callback fires once, just as the scene gets a single "quit".
    EXPECT_EQ(quits, 1) << c.what;
  }
}

TEST(ApplicationLoopTest, APauseStopsFramesAndWaitsAndItsTimeIsNoStep) {
  // Paused at the second poll, resumed at the fifth; ten seconds pass meanwhile.
  LoopRun run(Window(3), [](int poll, ScriptedPlatform& device, InputSystem&, PlatformEvents& events) {
    device.now += poll == 4 ? 10.0 : 0.02;
    if (poll == 1) events.OnPause(true);
    if (poll == 2) events.OnPause(true);  // already paused: nothing more
    if (poll == 4) events.OnPause(false);
  });
  run.device.tick = 0;
  std::vector<bool> callbacks;
  run.app.onPause = [&](bool paused) { callbacks.push_back(paused); };
  run.app.Run();
  EXPECT_EQ(run.app.framesRun(), 3);
  EXPECT_EQ(run.device.waits, 3);  // polls 1, 2 and 3
  EXPECT_EQ(run.device.polls, 6);
  EXPECT_EQ(callbacks, (std::vector<bool>{true, false}));
  EXPECT_EQ(run.log.moments, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_EQ(run.log.steps, std::vector<float>(3, Application::kFixedStep));
}

TEST(ApplicationLoopTest, LosingFocusOrPausingCancelsTheTouchesHeld) {
  const struct {
    const char* what;
    std::function<void(PlatformEvents&)> moment;
    // One letter for each of four frames: the touch begins at poll 0, stays still at 1, is
    // cancelled at 2 and is gone at 3.
    const char* phases;
    std::vector<std::string> moments;
  } cases[] = {
      {"focus lost", [](PlatformEvents& e) { e.OnFocus(false); }, "BSC-", {"blur", "quit"}},
      {"paused and back",
       [](PlatformEvents& e) {
         // Pause and resume arrive in one poll, so that poll still runs its frame, yet the touch
         // is cancelled and the scene hears both moments.
         e.OnPause(true);
         e.OnPause(false);
       },
       "BSC-",
       {"pause", "resume", "quit"}},
  };
  for (const auto& c : cases) {
    LoopRun run(Window(4), [&](int poll, ScriptedPlatform&, InputSystem& input, PlatformEvents& events) {
      // Pushed once and never released, so only the cancellation can end this touch.
      if (poll == 0) input.Push(5, TouchPhase::Began, {10, 10});
      if (poll == 2) c.moment(events);
    });
    run.app.Run();
    EXPECT_EQ(run.log.phases, c.phases) << c.what;
    EXPECT_EQ(run.log.moments, c.moments) << c.what;
  }
}

TEST(ApplicationLoopTest, EveryStepIsTheFixedOneAndMeasuredTimeDecidesHowMany) {
  AppOptions headless = Window(0);
  headless.headless = true;
  AppOptions given = Window(0);
  given.dt = 0.25f;
  const float step = Application::kFixedStep;
  const struct {
    const char* what;
    AppOptions options;
    std::vector<double> clock;  // how far the device's clock moves before each loop
    std::vector<int> stepsPerLoop;
    float step;
  } cases[] = {
      // The first loop steps once and carries half a step; a display at the step's
      // rate, jitter and all, then steps once a loop.
      {"at the display's rate", Window(0), {0, step * 1.1, step * 0.9, step}, {1, 1, 1, 1}, step},
      {"a fast display skips loops", Window(0), {0, step / 3, step / 3, step / 3, step / 3}, {1, 0, 1, 0, 0}, step},
      {"a slow loop catches up, at most four steps", Window(0), {0, step * 2, 0.5, 0}, {1, 2, 4, 0}, step},
      {"headless steps once a loop", headless, {0, 0.5, 0}, {1, 1, 1}, step},
      {"a given step wins", given, {0, 0.02, 0.5}, {1, 1, 1}, 0.25f},
  };
  for (const auto& c : cases) {
    std::vector<int> perLoop;
    std::vector<int> drawn;  // frames drawn, per loop
    LoopRun run(c.options, [&](int poll, ScriptedPlatform& device, InputSystem&, PlatformEvents& events) {
      if (poll > 0) {
        perLoop.push_back(static_cast<int>(run.log.steps.size()));
        drawn.push_back(run.device.window.framesEnded);
      }
      if (poll == static_cast<int>(c.clock.size())) {
        events.OnQuitRequested();
        return;
      }
      device.now += c.clock[static_cast<size_t>(poll)];
    });
    run.device.tick = 0;
    run.app.Run();
    for (size_t i = perLoop.size() - 1; i > 0; --i) {
      perLoop[i] -= perLoop[i - 1];
      drawn[i] -= drawn[i - 1];
    }
    EXPECT_EQ(perLoop, c.stepsPerLoop) << c.what;
    for (size_t i = 0; i < perLoop.size(); ++i)
      EXPECT_EQ(drawn[i], perLoop[i] > 0 ? 1 : 0) << c.what << ": a loop draws once when it steps (loop " << i << ")";
    for (float s : run.log.steps) EXPECT_FLOAT_EQ(s, c.step) << c.what;
  }
}

class ApplicationScreenshotTest : public ::testing::Test {
 protected:
  AppOptions HeadlessShot() const {
    AppOptions o = Window(2);
    o.headless = true;
    o.screenshotPath = file;
    o.name = "a-game";  // what its messages start with
    return o;
  }
  test::TempDir dir;
  std::string file = (dir / "last.png").string();
};

TEST_F(ApplicationScreenshotTest, HeadlessShotIsDrawnOffscreenAtTheWindowSize) {
  LoopRun run(HeadlessShot());
  EXPECT_EQ(run.app.Run(), 0);
  // A single request, at the size given in the options.
  EXPECT_EQ(run.device.offscreenAsked, (std::vector<std::pair<int, int>>{{90, 160}}));
  EXPECT_EQ(run.app.renderer(), &run.device.window);  // frames go on drawing where they did
  Image picture;
  std::string error;
  ASSERT_TRUE(LoadImageFile(file, picture, error)) << error;
  EXPECT_EQ(picture.width, 90);
  EXPECT_EQ(picture.height, 160);
  // The middle pixel is enough, since the offscreen picture is one flat colour.
  EXPECT_EQ(picture.At(45, 80), kPictureColour);
}

TEST_F(ApplicationScreenshotTest, NoOffscreenSurfaceFailsTheRunNamingTheFile) {
  LoopRun run(HeadlessShot());
  run.device.offscreenWorks = false;
  ::testing::internal::CaptureStderr();
  const int code = run.app.Run();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(run.app.framesRun(), 2);  // the frames ran; only the picture failed
  EXPECT_EQ(printed, "a-game: " + file + ": cannot write the screenshot: no offscreen surface here\n");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
