#pragma once
// The desktop and headless run loop. It owns the engine, the input and render stages
// and the backend: a window (SDL video, resizable, high-DPI, vsync, accelerated with a
// software fallback) or, headless, no display at all. It maps the window's moments to
// the engine: quit or close ends the loop (OnApplicationQuit, then `onQuit`);
// minimised or hidden pauses (frames stop; OnApplicationPause(true), `onPause`);
// focus changes call OnApplicationFocus and `onFocus`; Escape (or a phone's back key)
// calls `onBack`. SIGINT and SIGTERM quit.
//
// Headless frames draw nothing (the null renderer), for speed; a requested screenshot
// draws the final state once, into an offscreen surface, after the last frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = 0;          // frames to run; 0 runs until quit
  float dt = 0;            // fixed step in seconds; 0: 1/60 headless, measured in a window
  bool hasSeed = false;
  uint64_t seed = 0;
  std::string screenshotPath;  // PNG of the last frame when not empty
  int width = 720, height = 1280;  // window size in screen points (portrait)
  std::string title = "Cannon Climb";
};

class Application {
 public:
  static constexpr float kMaxFrameTime = 0.1f;  // a measured step never exceeds this

  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the window or the headless backend. False, with a message on stderr, when it
  // cannot (no display: the message suggests --headless).
  bool Open();
  // Runs until quit or the frame count; returns the process exit code (0, or 1 when
  // the screenshot could not be written).
  int Run();
  // Ends the loop after the current frame.
  void Quit() { quitRequested_ = true; }

  // Applies one SDL event as the loop does (tests feed events through this).
  void HandleEvent(const SDL_Event& event);
  // Pauses or resumes as a minimised or restored window does (scripts use it).
  void SetPaused(bool paused);

  Engine& engine() { return *engine_; }
  InputSystem& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderStage& renderStage() { return *renderStage_; }
  Renderer* renderer() const { return renderer_.get(); }
  bool paused() const { return paused_; }
  int framesRun() const { return framesRun_; }
  const AppOptions& options() const { return options_; }

  std::function<void()> onQuit;
  std::function<void(bool paused)> onPause;
  std::function<void(bool focused)> onFocus;
  std::function<void()> onBack;

 private:
  bool OpenWindow();
  void PollEvents();
  float NextDelta();
  bool WriteScreenshot();

  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderStage> renderStage_;
  std::unique_ptr<Renderer> renderer_;  // what frames draw through
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  uint32_t sdlSubsystems_ = 0;
  bool vsync_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  int framesRun_ = 0;
  uint64_t lastCounter_ = 0;
};

}  // namespace engine
