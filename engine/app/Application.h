#pragma once
// The run loop. It owns the engine, the input, physics and render stages and the
// platform (a window, a headless run, a browser page), and maps the platform's moments
// to the engine: a quit request ends the loop (OnApplicationQuit, then `onQuit`); a
// pause (minimised, hidden, in the background) stops frames and calls
// OnApplicationPause(true) and `onPause`; focus changes call OnApplicationFocus and
// `onFocus`; the back key calls `onBack`.
//
// A screenshot requested in the options is drawn after the last frame, offscreen when
// the platform has no window.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Platform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = 0;          // frames to run; 0 runs until quit
  // The simulation's step in seconds (0: 1/60). Headless, or given here, one step runs
  // a loop; in a window or a browser the measured time runs as many steps as are due.
  float dt = 0;
  bool hasSeed = false;
  uint64_t seed = 0;
  std::string screenshotPath;  // PNG of the last frame when not empty
  int width = 720, height = 1280;  // window size in screen points (portrait)
  bool sizeGiven = false;          // asked for: kept even where the display is smaller
  // The smallest window a player can drag it to (0: any); a smaller size asked for is kept.
  int minWidth = 0, minHeight = 0;
  // Who the program is, from its entry point (the engine names no program): the
  // window's title, the name its messages start with ("name: ...", also its log file's
  // and its HTTP user agent), and the folder its saves live in under the user's data
  // directory (or the prefix of its browser storage).
  std::string title;
  std::string name;
  std::string dataFolder;
  // When not empty, a line per frame goes to this file (a developer's measurement):
  // the frame's number, when its step began (milliseconds since the epoch, so a bench
  // can count from the moment it started the program), the step's wall and CPU
  // milliseconds (the main thread's own time, which other programs' load does not
  // lengthen), and the marks set during it (MarkFrame), or "-".
  std::string frameLogPath;
};

// `text` on stderr as one line, after the program's name when it has one.
void PrintError(const AppOptions& options, const std::string& text);

class Application final : private PlatformEvents {
 public:
  static constexpr float kMaxFrameTime = 0.1f;  // seconds a loop may catch up at most
  static constexpr float kFixedStep = 1.0f / 60;
  static constexpr int kMaxStepsPerLoop = 4;  // a slower machine plays slower, not in jumps

  Application(AppOptions options, std::unique_ptr<Platform> platform);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the platform. False, with a message on stderr, when it cannot.
  bool Open();
  // Runs until quit or the frame count; returns the process exit code (0, or 1 when
  // the screenshot could not be written).
  int Run();
  // Ends the loop after the current frame.
  void Quit() { quitRequested_ = true; }
  // Tags the current frame's line in the frame log ("ready": the main screen takes
  // taps from the next frame on). Nothing without a frame log.
  void MarkFrame(std::string_view mark);
  // Time spent in this frame's step by a developer's tool (the bot), which the frame
  // log leaves out of the frame's own.
  void ExcludeFromFrame(double wallSeconds, double cpuSeconds) {
    excludedWall_ += wallSeconds;
    excludedCpu_ += cpuSeconds;
  }
  bool logsFrames() const { return frameLog_ != nullptr; }
  // Seconds of CPU the calling thread has used (the wall clock where there is none).
  static double ThreadCpuSeconds();

  // Pauses or resumes as a minimised or restored window does (scripts use it).
  void SetPaused(bool paused);
  // Draws the current state once more and writes it as a PNG: through the frame's own
  // renderer, or offscreen when there is no window. False with `error` naming the file.
  bool SaveScreenshot(const std::string& file, std::string& error);

  Engine& engine() { return *engine_; }
  InputSystem& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderStage& renderStage() { return *renderStage_; }
  Renderer* renderer() const { return renderStage_->renderer(); }
  Platform& platform() { return *platform_; }
  // The loop's side of the platform's moments (tests feed a platform's events through it).
  PlatformEvents& events() { return *this; }
  bool paused() const { return paused_; }
  int framesRun() const { return framesRun_; }
  const AppOptions& options() const { return options_; }

  std::function<void()> onQuit;
  std::function<void(bool paused)> onPause;
  std::function<void(bool focused)> onFocus;
  std::function<void()> onBack;

 private:
  void OnQuitRequested() override { quitRequested_ = true; }
  void OnPause(bool paused) override { SetPaused(paused); }
  void OnFocus(bool focused) override;
  void OnBack() override;

  // One pass of the loop; false once it should end.
  bool Frame();
  float Step() const;
  // Fixed steps this loop owes the measured time (every step the same length, so a run
  // in a window is the run a replay re-simulates).
  int StepsDue();
  bool FramesDone() const { return options_.frames > 0 && framesRun_ >= options_.frames; }
  void LogFrame(double wallStart, double wallSeconds, double cpuSeconds);

  AppOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderStage> renderStage_;
  bool opened_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  int framesRun_ = 0;
  double lastFrameStart_ = -1;  // Now() when the last loop began; < 0: none yet
  double carried_ = 0;          // measured seconds not yet stepped
  std::FILE* frameLog_ = nullptr;
  std::string frameMarks_;  // set during the current frame
  double excludedWall_ = 0, excludedCpu_ = 0;
};

}  // namespace engine
