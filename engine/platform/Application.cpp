/*
 * Ties the input, physics and render stages to one engine, brings up a window or a null backend,
 * and steps frames until a quit or the frame limit. Open comes before Run, because it sets the
 * Screen size and the renderer that the render stage draws through. Each pass of Run drains SDL
 * events through HandleEvent, which may set the pause and quit flags, and then steps the engine by
 * NextDelta. Once the loop ends, the quit callbacks run first and the optional screenshot last.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/render/Screen.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlImage.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/time/Random.h"

namespace engine {
namespace {
// Besides headless frames, this is the step of a measured run's first frame and the shortest frame
// time Run allows without vsync.
constexpr float kHeadlessStep = 1.0f / 60;

void PrintError(const std::string& text) { std::fprintf(stderr, "cannon-climb: %s\n", text.c_str()); }
}  // namespace

// Members are built in the order the header declares them, so input_ must stay declared before
// sdlInput_, which is built from it. The engine gets raw pointers to the stages; ownership stays
// here.
Application::Application(AppOptions options)
    : options_(std::move(options)),
      engine_(std::make_unique<Engine>()),
      input_(std::make_unique<InputSystem>()),
      sdlInput_(std::make_unique<SdlInput>(*input_)),
      physics_(std::make_unique<PhysicsWorld>()),
      renderStage_(std::make_unique<RenderStage>()) {
  // The separate flag lets 0 be used as a seed.
  if (options_.hasSeed) Random::Seed(options_.seed);
  engine_->SetStage(StageSlot::Input, input_.get());
  engine_->SetStage(StageSlot::Physics, physics_.get());
  engine_->SetStage(StageSlot::Render, renderStage_.get());
}

// Teardown runs against the order of use: stages are detached while the engine still exists, and
// the Renderer goes before the SDL_Renderer it was built on. That in turn goes before its window,
// and SDL itself shuts down last.
Application::~Application() {
  engine_->SetStage(StageSlot::Input, nullptr);
  engine_->SetStage(StageSlot::Physics, nullptr);
  engine_->SetStage(StageSlot::Render, nullptr);
  engine_.reset();  // renderers unregister before the backend goes
  renderStage_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlSubsystems_) {
    IMG_Quit();
    SDL_QuitSubSystem(sdlSubsystems_);
    SDL_Quit();
  }
}

bool Application::Open() {
  if (options_.headless) {
    // Events only: SIGINT/SIGTERM become a quit event; no display is touched.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) sdlSubsystems_ = SDL_INIT_EVENTS;
    // A failed event setup does not stop a headless run: sdlSubsystems_ stays 0, PollEvents
    // returns at once and frames still run.
    renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
    Screen::SetSize(options_.width, options_.height);
    renderStage_->SetRenderer(renderer_.get());
    return true;
  }
  return OpenWindow();
}

bool Application::OpenWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  uint32_t systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_InitSubSystem(systems) != 0) {
    systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;  // no controller support is not fatal
    if (SDL_InitSubSystem(systems) != 0) {
      PrintError(fmt::format("cannot open a window: {}. Without a display, run with --headless.", SDL_GetError()));
      return false;
    }
  }
  // Recorded before the checks below, so the destructor shuts SDL down even when this method
  // returns false later.
  sdlSubsystems_ = systems;
  // With no display SDL quietly falls back to a driver that shows nothing; only accept
  // one of those when it was asked for (SDL_VIDEODRIVER=dummy in tests).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view d = driver ? driver : "";
  if ((d == "offscreen" || d == "dummy") && !(requested && d == requested)) {
    PrintError("cannot open a window: no display was found. Without a display, run with --headless.");
    return false;
  }

  // Fit the portrait window on smaller displays, keeping its aspect.
  int w = options_.width, h = options_.height;
  SDL_Rect usable;
  // Only a window taller than the display's usable area shrinks. With 720x1280 and 1000 usable
  // points, w becomes 720 * 1000 / 1280 = 562 and h becomes 1000; w is worked out first because it
  // needs the old h.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
    w = std::max(1, w * usable.h / h);
    h = usable.h;
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    PrintError(fmt::format("cannot open a window: {}. Without a display, run with --headless.", SDL_GetError()));
    return false;
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    PrintError(fmt::format("cannot draw into the window: {}. Run with --headless instead.", SDL_GetError()));
    return false;
  }
  SDL_RendererInfo info;
  // Asks the renderer what it really does instead of relying on the requested flags. When vsync is
  // absent, Run holds the frame rate itself.
  vsync_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  // Screen takes the renderer's output size, which on a high-DPI display can be larger than the
  // window size in points.
  Screen::SetSize(renderer_->outputWidth(), renderer_->outputHeight());
  renderStage_->SetRenderer(renderer_.get());
  return true;
}

// Repeated requests stop at the first test, so a window that is both minimised and hidden sends a
// single pause notice. Resetting lastCounter_ makes the next measured step 1/60 s.
void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) input_->CancelAll();
  engine_->SendApplicationPause(paused);
  if (onPause) onPause(paused);
  lastCounter_ = 0;  // the time spent paused is not a frame step
}

void Application::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    quitRequested_ = true;
    return;
  }
  if (e.type == SDL_APP_WILLENTERBACKGROUND) SetPaused(true);
  if (e.type == SDL_APP_DIDENTERFOREGROUND) SetPaused(false);
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST: {
        const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Once focus is gone, the release of a held key may reach another window, so held input is
        // dropped now.
        if (!focused) input_->CancelAll();
        engine_->SendApplicationFocus(focused);
        if (onFocus) onFocus(focused);
        break;
      }
      default: break;
    }
    return;
  }
  const bool back = e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
  if (back) {
    // Repeats are swallowed without a call, so holding the key calls onBack once; neither kind of
    // press reaches sdlInput_.
    if (onBack && e.key.repeat == 0) onBack();
    return;
  }
  // Turns window points into output pixels: a 720-point-wide window with 1440 pixels of output
  // gives a factor of 2. Without a window, or while its size reads as zero, the factor stays 1.
  Vec2 scale{1, 1};
  const Vec2 output{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0 && renderer_) {
      scale = {static_cast<float>(renderer_->outputWidth()) / static_cast<float>(ww),
               static_cast<float>(renderer_->outputHeight()) / static_cast<float>(wh)};
    }
  }
  sdlInput_->Handle(e, scale, output);
}

void Application::PollEvents() {
  if (!sdlSubsystems_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

float Application::NextDelta() {
  // A fixed step wins over both other cases, so the counter is read only for a window without one.
  if (options_.dt > 0) return options_.dt;
  if (options_.headless) return kHeadlessStep;
  const uint64_t now = SDL_GetPerformanceCounter();
  const float measured = lastCounter_ ? static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency())
                                      : kHeadlessStep;
  lastCounter_ = now;
  // Caps a long stall: after 2 s without a frame the game advances by 0.1 s.
  return std::clamp(measured, 0.0f, kMaxFrameTime);
}

int Application::Run() {
  while (!quitRequested_ && (options_.frames <= 0 || framesRun_ < options_.frames)) {
    PollEvents();
    // A quit found while polling ends the loop before another frame is stepped.
    if (quitRequested_) break;
    if (paused_) {
      // Passing nullptr leaves the event queued for PollEvents on the next pass. The 100 ms limit
      // lets the loop look at quitRequested_ again even when no event arrives, and paused passes
      // do not count as frames.
      if (sdlSubsystems_) SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    engine_->Step(NextDelta());
    ++framesRun_;
    // Without vsync a window would spin; hold it near 60 frames a second.
    if (window_ && !vsync_) {
      // A frame that took 5 ms leaves about 11.67 ms, which the cast cuts to a delay of 11 ms.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
      if (spent < kHeadlessStep) SDL_Delay(static_cast<uint32_t>((kHeadlessStep - spent) * 1000));
    }
  }
  engine_->SendApplicationQuit();
  if (onQuit) onQuit();
  if (!options_.screenshotPath.empty() && !WriteScreenshot()) return 1;
  return 0;
}

bool Application::WriteScreenshot() {
  // Draws the final state once more, keeping its pixels: the last frame as it was shown.
  std::unique_ptr<HeadlessRenderer> offscreen;
  // Kept so that the stage can be given it back after the capture; with a window it also draws the
  // capture itself.
  Renderer* frameRenderer = renderStage_->renderer();
  if (options_.headless) {
    try {
      // A failure to create the surface is caught here and becomes a message and exit code 1.
      offscreen = std::make_unique<HeadlessRenderer>(options_.width, options_.height);
    } catch (const std::exception& ex) {
      PrintError(fmt::format("{}: cannot write the screenshot: {}", options_.screenshotPath, ex.what()));
      return false;
    }
    renderStage_->SetRenderer(offscreen.get());
  }
  // The request must come before RunStage, which draws the frame to be kept.
  renderStage_->CaptureNextFrame();
  renderStage_->RunStage();
  // The offscreen renderer is destroyed when this method returns, so the stage must let go of it
  // before any of the returns below.
  renderStage_->SetRenderer(frameRenderer);
  Image img;
  if (!renderStage_->TakeCapture(img)) {
    PrintError(fmt::format("{}: cannot write the screenshot: the frame could not be read", options_.screenshotPath));
    return false;
  }
  std::string error;
  if (!SavePng(img, options_.screenshotPath, error)) {
    PrintError(error);
    return false;
  }
  return true;
}

}  // namespace engine
