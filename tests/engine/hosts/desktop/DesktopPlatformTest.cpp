/*
 * Runs applications on the desktop platform, by default with SDL's dummy video driver, and checks
 * pixels, window sizes, life-cycle callbacks, input and exit codes. A test opens an Application,
 * builds its scene after that if it needs one, and then runs the loop or hands SDL events straight
 * to the platform. Behaviours in the scene report through a global pointer to the fixture's list
 * or through fields of their own. Screenshots go to a directory that belongs to the one test and
 * are read back from there.
 */
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/hosts/desktop/SurfaceRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Points at the running fixture's list from SetUp to TearDown. Moments uses it unchecked, so an
// Application must be gone before TearDown; as a local of the test body, it is.
std::vector<std::string>* g_moments = nullptr;

// The cast is unchecked and holds because each Application here is given a DesktopPlatform.
DesktopPlatform& Desktop(Application& app) { return static_cast<DesktopPlatform&>(app.platform()); }

struct Moments : Behaviour {
  void OnApplicationPause(bool p) override { g_moments->push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { g_moments->push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { g_moments->push_back("quit"); }
};

// A red square that moves right by one unit a frame.
struct Mover : Behaviour {
  // The step is not scaled by frame time, so the position depends on the number of frames alone.
  void Update() override { transform().SetPosition(transform().position() + Vec3{1, 0, 0}); }
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    g_moments = &moments;
    // Process id and test name keep runs side by side from sharing files.
    dir = std::filesystem::temp_directory_path() / ("cc_app_" + std::to_string(::getpid()) +
                                                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    g_moments = nullptr;
    std::filesystem::remove_all(dir);
  }

  // Call after Open. The moment recorder sits on the camera object.
  static void BuildScene() {
    GameObject& cam = CreateGameObject("cam");
    auto& c = cam.AddComponent<Camera>();
    c.SetOrthographicSize(8);  // 160 px high: 10 px per unit
    c.SetBackgroundColor(Color::Black());
    cam.AddComponent<Moments>();
    GameObject& sq = CreateGameObject("square");
    // The view is 9 units wide, x from -4.5 to 4.5, so the square starts beyond the left edge.
    // After n frames its centre is at pixel 45 + 10 * (n - 5): 25 after three frames, 45 after
    // five.
    sq.transform().SetPosition({-5, 0, 0});
    auto& r = sq.AddComponent<SpriteRenderer>();
    // One white texel, so the colour on screen comes from the renderer's tint.
    r.SetSprite(Sprite::FullImage(std::make_shared<Texture>(1, 1, std::vector<uint32_t>{0xFFFFFFFFu}), 1));
    r.SetColor({1, 0, 0, 1});
    sq.AddComponent<Mover>();
  }

  // A frame count of 0 sets no limit; such a run needs a quit event or a signal to end.
  static AppOptions Small(bool headless, int frames, std::string shot) {
    AppOptions o;
    o.headless = headless;
    o.frames = frames;
    o.width = 90;
    o.height = 160;
    o.screenshotPath = std::move(shot);
    return o;
  }

  std::vector<std::string> moments;
  std::filesystem::path dir;
};

TEST_F(ApplicationTest, HeadlessScreenshotShowsTheLastFrame) {
  const std::string shot = (dir / "last.png").string();
  Application app(Small(true, 5, shot), std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  BuildScene();
  bool quitCalled = false;
  app.onQuit = [&] { quitCalled = true; };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 5);
  EXPECT_TRUE(quitCalled);
  // A headless run brings no pause or focus moments, only the quit.
  EXPECT_EQ(moments, std::vector<std::string>{"quit"});

  Image img;
  std::string error;
  ASSERT_TRUE(LoadImageFile(shot, img, error)) << error;
  ASSERT_EQ(img.width, 90);
  ASSERT_EQ(img.height, 160);
  // After five frames the square sits at x = 0: the middle of the picture.
  EXPECT_EQ(img.At(45, 80), 0xFF0000FFu);
  // The square was here, at x = -4, after the first frame, so black shows that earlier frames
  // leave no trace.
  EXPECT_EQ(img.At(5, 80), 0x000000FFu);
}

TEST_F(ApplicationTest, WindowWithoutAGpuPaintsItsPixelsAsTheHeadlessFrame) {
  // The dummy display has no GPU renderer: the window's own pixels are painted.
  const auto run = [&](bool headless) {
    const std::string shot = (dir / (headless ? "headless.png" : "win.png")).string();
    Application app(Small(headless, 3, shot), std::make_unique<DesktopPlatform>());
    EXPECT_TRUE(app.Open());
    if (!headless) {
      // Makes sure the painted-surface path is the one compared below.
      EXPECT_NE(dynamic_cast<SurfaceRenderer*>(app.renderer()), nullptr);
    }
    BuildScene();
    EXPECT_EQ(app.Run(), 0);
    Image img;
    std::string error;
    EXPECT_TRUE(LoadImageFile(shot, img, error)) << error;
    return img;
  };
  const Image window = run(false), headless = run(true);
  ASSERT_EQ(window.width, 90);
  ASSERT_EQ(window.height, 160);
  EXPECT_EQ(window.At(25, 80), 0xFF0000FFu);  // the square after three frames
  // Compared as a bool, so a failure does not print both pixel arrays.
  EXPECT_TRUE(window.pixels == headless.pixels);
}

TEST_F(ApplicationTest, WindowCannotBeDraggedBelowItsMinimumButKeepsASmallerSizeAskedFor) {
  // Opens a 90 by 160 window, checks that it has exactly that size, then asks for 20 by 20 and
  // returns what SDL allows. The effective minimum on each axis is the smaller of the option and
  // the size asked for: 60 stays 60, while 360 becomes 90. Zero sets no minimum.
  const auto sizeAfterShrinking = [](int minWidth, int minHeight) {
    AppOptions o = Small(false, 1, "");
    o.minWidth = minWidth;
    o.minHeight = minHeight;
    Application app(o, std::make_unique<DesktopPlatform>());
    EXPECT_TRUE(app.Open());
    SDL_Window* window = Desktop(app).window();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    SDL_SetWindowSize(window, 20, 20);
    SDL_GetWindowSize(window, &w, &h);
    return std::pair{w, h};
  };
  EXPECT_EQ(sizeAfterShrinking(60, 100), std::pair(60, 100));
  EXPECT_EQ(sizeAfterShrinking(360, 640), std::pair(90, 160));  // asked smaller than the minimum
  EXPECT_EQ(sizeAfterShrinking(0, 0), std::pair(20, 20));
}

TEST_F(ApplicationTest, WindowMomentsPauseFocusAndQuit) {
  Application app(Small(false, 0, ""), std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  BuildScene();
  std::vector<std::string> callbacks;
  app.onPause = [&](bool p) { callbacks.push_back(p ? "onPause" : "onResume"); };
  app.onFocus = [&](bool f) { callbacks.push_back(f ? "onFocus" : "onBlur"); };
  // Hands the event to the platform directly instead of queueing it, so its effect can be checked
  // on the next line.
  const auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Desktop(app).HandleEvent(e, app.input(), app.events());
  };
  Input::InjectTouch(kMouseTouchId, TouchPhase::Began, {1, 1});
  // A frame has to pass for the touch to be under way before the focus goes.
  app.engine().Step(0.016f);
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  // Touch phases change from frame to frame, so the cancel is read after another step.
  app.engine().Step(0.016f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // a held button ends with the focus
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(app.paused());
  window(SDL_WINDOWEVENT_HIDDEN);  // already paused: no second call
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(app.paused());
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Four callbacks for five window events: HIDDEN while minimized adds none.
  EXPECT_EQ(callbacks, (std::vector<std::string>{"onBlur", "onPause", "onResume", "onFocus"}));
  EXPECT_EQ(moments, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  // Closing the window ends the loop before another frame.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(app.Run(), 0);
  // Only frames of Run count, not the two direct steps above, and the queued quit is seen before
  // the first of them.
  EXPECT_EQ(app.framesRun(), 0);
  EXPECT_EQ(moments.back(), "quit");
}

// Sends `signal` to the game at its third frame.
struct SignalAtFrame3 : Behaviour {
  int signal = 0;
  int frames = 0;
  void Update() override {
    // raise returns only after the handler has run on this thread. The equality test sends the
    // signal once, even if more frames follow.
    if (++frames == 3) raise(signal);
  }
};

// SIGINT, SIGTERM and SIGHUP (a closed terminal) end the loop as a closed window does:
// the quit moment runs (where the game stores its time off line), and the run exits 0.
TEST_F(ApplicationTest, ASignalToQuitEndsTheRunAsAClosedWindowDoes) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // Each signal gets its own Application but shares this list, so the previous quit has to go.
    moments.clear();
    Application app(Small(true, 0, ""), std::make_unique<DesktopPlatform>());
    ASSERT_TRUE(app.Open());
    BuildScene();
    CreateGameObject("signal").AddComponent<SignalAtFrame3>().signal = signal;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(moments, std::vector<std::string>{"quit"});
    // The signal comes during the third frame; the loop may finish that frame and run at most one
    // more.
    EXPECT_LE(app.framesRun(), 4);
  }
}

// Adds one character a frame: '-' without a touch, otherwise the letter at the numeric value of
// the first touch's phase. The letters must therefore stay in the order of the TouchPhase values.
struct TouchLog : Behaviour {
  std::string phases;
  void Update() override {
    phases += Input::touchCount() == 0 ? '-' : "BMSEC"[static_cast<int>(Input::GetTouch(0).phase)];
  }
};

TEST_F(ApplicationTest, SpaceKeyEventTapsThroughTheLoop) {
  Application app(Small(true, 3, ""), std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  auto& log = CreateGameObject("log").AddComponent<TouchLog>();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  app.Run();
  // One key press makes a whole tap without a key-up event: it begins in the first frame, ends in
  // the second and is gone in the third.
  EXPECT_EQ(log.phases, "BE-");
  EXPECT_EQ(app.input().touchCount(), 0);
}

TEST_F(ApplicationTest, EscapeIsTheBackKeyNotATap) {
  Application app(Small(true, 3, ""), std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  auto& log = CreateGameObject("log").AddComponent<TouchLog>();
  int backs = 0;
  app.onBack = [&] { ++backs; };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Desktop(app).HandleEvent(key, app.input(), app.events());
  // SDL marks the repeats of a held key this way, and they must not call onBack again.
  key.key.repeat = 1;  // held down: one press
  Desktop(app).HandleEvent(key, app.input(), app.events());
  app.Run();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(log.phases, "---");
}

TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRun) {
  // The "missing" directory is never created, so opening the file fails.
  const std::string shot = (dir / "missing" / "x.png").string();
  AppOptions options = Small(true, 1, shot);
  options.name = "a-game";
  Application app(options, std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  BuildScene();
  ::testing::internal::CaptureStderr();
  // The frame itself runs; failing to save the picture is enough to turn the exit code into 1.
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "a-game: " + shot + ": cannot write the PNG: No such file or directory\n");
}

TEST_F(ApplicationTest, FixedStepIsUsedWhenGiven) {
  AppOptions o = Small(true, 4, "");
  o.dt = 0.25f;
  Application app(o, std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  app.Run();
  // Four steps of 0.25 s make exactly 1.0, since 0.25 has an exact binary form. Measured frame
  // times would not add up to it.
  EXPECT_DOUBLE_EQ(app.engine().clock().time(), 1.0);
}

TEST_F(ApplicationTest, EveryRunHasContacts) {
  struct Counter : Behaviour {
    int* hits = nullptr;
    // Sits on the ball while the coin is the trigger, so the event has to reach the collider that
    // is not a trigger too.
    void OnTriggerEnter(Collider&) override { ++*hits; }
  };
  struct Fly : Behaviour {
    void Update() override { transform().SetPosition(transform().position() + Vec3{0, 1, 0}); }
  };
  Application app(Small(true, 10, ""), std::make_unique<DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  int hits = 0;
  GameObject& ball = CreateGameObject("ball");
  ball.AddComponent<CircleCollider>().radius = 0.1f;
  ball.AddComponent<Counter>().hits = &hits;
  ball.AddComponent<Fly>();
  GameObject& coin = CreateGameObject("coin");
  coin.transform().SetPosition({0, 5, 0});
  coin.AddComponent<BoxCollider>().isTrigger = true;
  app.Run();
  // The ball rises one unit a frame, meets the coin at y = 5 and ends at y = 10. Entering counts
  // once, however many frames the two overlap.
  EXPECT_EQ(hits, 1);
}

}  // namespace
