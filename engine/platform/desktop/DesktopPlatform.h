#pragma once
// The desktop platform on SDL: a window (resizable, high-DPI, vsync, accelerated with
// a software fallback), or with `headless` no display at all (frames draw into the null
// renderer; screenshots into an offscreen surface). Window events become the loop's
// moments: close quits; minimised or hidden pauses; focus changes; Escape (or a phone's
// back key) is the back key. SIGINT and SIGTERM quit.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/platform/desktop/SdlInput.h"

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

 private:
  bool OpenWindow(const AppOptions& options);

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlInput> sdlInput_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  uint32_t sdlSubsystems_ = 0;
  bool vsync_ = false;
};

// The folder of the running program (empty when it cannot be told).
std::filesystem::path ProgramDirectory();

// Installs the desktop's decoders: images (SDL_image), fonts (SDL_ttf) and Ogg Vorbis
// (libvorbisfile). Idempotent.
void InstallDesktopCodecs();

}  // namespace engine
