#pragma once
// The desktop platform on SDL: a window (resizable, high-DPI, vsync, accelerated with
// our own software renderer on the window's pixels when SDL has no GPU renderer or its
// GL driver rasterises on the CPU; SDL_RENDER_DRIVER=software or =opengl forces one), or
// with `headless` no display at all (frames draw into the null renderer; screenshots
// into an offscreen surface). Window events become the loop's moments: close quits;
// minimised or hidden pauses; focus changes; Escape (or a phone's back key) is the back
// key. SIGINT and SIGTERM quit, and so does SIGHUP (the terminal closed) unless the
// game was started with it ignored (nohup).
//
// Frames in a window are held to the display's rate: by the present where vsync holds,
// otherwise by sleeping; an unfocused window runs ten frames a second. A fixed step
// (--dt) and headless runs are not held.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
#include "engine/hosts/desktop/SdlInput.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DesktopPlatform final : public Platform {
 public:
  DesktopPlatform() = default;
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  bool Open(const AppOptions& options) override;
  Renderer& renderer() override { return *renderer_; }
  void PollEvents(InputSystem& input, PlatformEvents& events) override;
  double Now() const override;
  void WaitWhilePaused() override;
  void PaceFrame(double frameStart) override;
  std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, std::string& error) override;

  // Applies one SDL event as the loop does (tests feed events through this).
  void HandleEvent(const SDL_Event& event, InputSystem& input, PlatformEvents& events);
  SDL_Window* window() const { return window_; }

 private:
  bool OpenWindow(const AppOptions& options);
  // Our renderer on the window's pixels (SDL's software renderer where they do not fit).
  bool OpenSoftware();

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlInput> sdlInput_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  static constexpr double kBackgroundInterval = 0.1;

  uint32_t sdlSubsystems_ = 0;
  bool hangUpForwarded_ = false;
  bool vsync_ = false;
  bool paced_ = false;    // a window without a fixed step
  bool focused_ = true;   // until the window says otherwise
  double displayInterval_ = 1.0 / 60;
  FramePacer pacer_;
};

// The folder of the running program (empty when it cannot be told).
std::filesystem::path ProgramDirectory();

// Installs the desktop's decoders: images (SDL_image), fonts (SDL_ttf) and Ogg Vorbis
// (libvorbisfile). Idempotent.
void InstallDesktopCodecs();

}  // namespace engine
