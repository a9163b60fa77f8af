#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/hosts/desktop/SurfaceRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "engine/audio/vorbis/VorbisDecoder.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/GlDriver.h"
#include "engine/render/sdl/SdlImageCodec.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/ttf/TtfFontRasterizer.h"

namespace engine {
namespace {
// SDL turns SIGINT and SIGTERM into its quit event, and the run ends as a closed window
// ends it (saying what it says on quitting); a closed terminal sends SIGHUP, which would
// end the process there and then.
void ForwardHangUp(int) { raise(SIGTERM); }

// False when SIGHUP was ignored (nohup), which is the user's to choose.
bool ForwardHangUpToTerminate() {
  struct sigaction previous {};
  if (sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return false;
  struct sigaction forward {};
  forward.sa_handler = ForwardHangUp;
  sigemptyset(&forward.sa_mask);
  return sigaction(SIGHUP, &forward, nullptr) == 0;
}
}  // namespace

DesktopPlatform::~DesktopPlatform() {
  if (hangUpForwarded_) signal(SIGHUP, SIG_DFL);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlSubsystems_) {
    SDL_QuitSubSystem(sdlSubsystems_);
    SDL_Quit();
  }
}

bool DesktopPlatform::Open(const AppOptions& options) {
  if (options.headless) {
    // Events only: SIGINT/SIGTERM become a quit event; no display is touched.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) sdlSubsystems_ = SDL_INIT_EVENTS;
    hangUpForwarded_ = ForwardHangUpToTerminate();
    renderer_ = std::make_unique<NullRenderer>(options.width, options.height);
    Screen::SetSize(options.width, options.height);
    return true;
  }
  return OpenWindow(options);
}

bool DesktopPlatform::OpenWindow(const AppOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  uint32_t systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_InitSubSystem(systems) != 0) {
    systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;  // no controller support is not fatal
    if (SDL_InitSubSystem(systems) != 0) {
      PrintError(options,
                 std::string("cannot open a window: ") + SDL_GetError() + ". Without a display, run with --headless.");
      return false;
    }
  }
  sdlSubsystems_ = systems;
  hangUpForwarded_ = ForwardHangUpToTerminate();
  // With no display SDL quietly falls back to a driver that shows nothing; only accept
  // one of those when it was asked for (SDL_VIDEODRIVER=dummy in tests).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view d = driver ? driver : "";
  if ((d == "offscreen" || d == "dummy") && !(requested && d == requested)) {
    PrintError(options, "cannot open a window: no display was found. Without a display, run with --headless.");
    return false;
  }

  // Fit the default window on smaller displays, keeping its aspect.
  int w = options.width, h = options.height;
  SDL_Rect usable;
  if (!options.sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
    w = std::max(1, w * usable.h / h);
    h = usable.h;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    PrintError(options,
               std::string("cannot open a window: ") + SDL_GetError() + ". Without a display, run with --headless.");
    return false;
  }
  if (options.minWidth > 0 && options.minHeight > 0)
    SDL_SetWindowMinimumSize(window_, std::min(options.minWidth, w), std::min(options.minHeight, h));
  const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool driverAsked = renderDriver && *renderDriver;
  const bool softwareAsked = driverAsked && SDL_strcasecmp(renderDriver, "software") == 0;
  if (!softwareAsked) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // A GL driver that rasterises on the CPU is slower than painting ourselves; one asked
  // for by name (SDL_RENDER_DRIVER=opengl) is kept.
  if (sdlRenderer_ && !driverAsked) {
    const std::string gl = GlRendererName(sdlRenderer_);
    if (RasterisesOnTheCpu(gl)) {
      log::Info("window: {} draws on the CPU, so the game paints the window itself", gl);
      SDL_DestroyRenderer(sdlRenderer_);
      sdlRenderer_ = nullptr;
    }
  }
  if (sdlRenderer_) {
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  } else if (!OpenSoftware()) {
    PrintError(options,
               std::string("cannot draw into the window: ") + SDL_GetError() + ". Run with --headless instead.");
    return false;
  }
  Screen::SetSize(renderer_->outputWidth(), renderer_->outputHeight());
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    displayInterval_ = 1.0 / mode.refresh_rate;
  // A fixed step runs as fast as it can, as headless runs do.
  paced_ = options.dt <= 0;
  return true;
}

bool DesktopPlatform::OpenSoftware() {
  // No GPU: we paint the window's pixels ourselves, faster than SDL's software renderer,
  // and into the display's own image, not a texture of a GL emulation of one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SurfaceRenderer::Fits(window_)) {
    auto surface = std::make_unique<SurfaceRenderer>(window_);
    if (surface->target().pixels) {
      renderer_ = std::move(surface);
      return true;
    }
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) return false;
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  return true;
}

void DesktopPlatform::HandleEvent(const SDL_Event& e, InputSystem& input, PlatformEvents& events) {
  if (e.type == SDL_QUIT) {
    events.OnQuitRequested();
    return;
  }
  if (e.type == SDL_APP_WILLENTERBACKGROUND) events.OnPause(true);
  if (e.type == SDL_APP_DIDENTERFOREGROUND) events.OnPause(false);
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: events.OnQuitRequested(); break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: events.OnPause(true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED: events.OnPause(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        events.OnFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        events.OnFocus(false);
        break;
      default: break;
    }
    return;
  }
  const bool back = e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
  if (back) {
    if (e.key.repeat == 0) events.OnBack();
    return;
  }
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
  if (!sdlInput_ || &sdlInput_->input() != &input) sdlInput_ = std::make_unique<SdlInput>(input);
  sdlInput_->Handle(e, scale, output);
}

void DesktopPlatform::PollEvents(InputSystem& input, PlatformEvents& events) {
  if (!sdlSubsystems_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input, events);
}

double DesktopPlatform::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopPlatform::WaitWhilePaused() {
  if (sdlSubsystems_) SDL_WaitEventTimeout(nullptr, 100);
}

void DesktopPlatform::PaceFrame(double frameStart) {
  if (!paced_) return;
  // In the background a frame every tenth of a second is enough.
  const double interval = focused_ ? displayInterval_ : kBackgroundInterval;
  const double now = Now();
  // A present that waited for the display already held the frame to its rate.
  if (vsync_ && focused_ && now - frameStart >= 0.75 * interval) {
    pacer_.Reset();
    return;
  }
  const double sleep = pacer_.SleepAfter(frameStart, now, interval);
  if (sleep > 0) SDL_Delay(static_cast<uint32_t>(sleep * 1000 + 0.5));
}

std::unique_ptr<Renderer> DesktopPlatform::MakeOffscreenRenderer(int width, int height, std::string& error) {
  try {
    return std::make_unique<HeadlessRenderer>(width, height);
  } catch (const std::exception& ex) {
    error = ex.what();
    return nullptr;
  }
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

void InstallDesktopCodecs() {
  if (!InstalledImageCodec()) InstallImageCodec(MakeSdlImageCodec());
  if (!InstalledFontRasterizer()) InstallFontRasterizer(MakeTtfFontRasterizer());
  if (!InstalledOggDecoder()) InstallOggDecoder(&DecodeOggWithVorbisfile);
}

}  // namespace engine
