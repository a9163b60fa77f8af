/*
 * Drives the engine from the platform's loop. Run opens the platform if needed and has it call
 * Frame until that returns false; Frame polls events, asks StepsDue how many fixed steps the
 * measured time owes, runs them and paces the loop. Quit is announced after the last frame, and a
 * requested screenshot is drawn after that. The engine is given plain pointers to stages owned
 * here, which sets the order of teardown.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/render/ImageCodec.h"
#include "engine/time/Random.h"

namespace engine {

void PrintError(const AppOptions& options, const std::string& text) {
  if (options.name.empty())
    std::fprintf(stderr, "%s\n", text.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", options.name.c_str(), text.c_str());
}

Application::Application(AppOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)),
      platform_(std::move(platform)),
      engine_(std::make_unique<Engine>()),
      input_(std::make_unique<InputSystem>()),
      physics_(std::make_unique<PhysicsWorld>()),
      renderStage_(std::make_unique<RenderStage>()) {
  if (options_.hasSeed) Random::Seed(options_.seed);
  engine_->SetStage(StageSlot::Input, input_.get());
  engine_->SetStage(StageSlot::Physics, physics_.get());
  engine_->SetStage(StageSlot::Render, renderStage_.get());
}

// Useful for differences between two readings; the starting point depends on the clock that was
// used.
double Application::ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {
// Wall time since the epoch, so that start times can be compared with another program's clock.
// Step lengths are measured with the platform's Now() instead.
double EpochMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::~Application() {
  if (frameLog_) std::fclose(frameLog_);
  // The engine lets go of the stages before any of them is freed. input_ and physics_ are released
  // after this body, so they outlive the engine too.
  engine_->SetStage(StageSlot::Input, nullptr);
  engine_->SetStage(StageSlot::Physics, nullptr);
  engine_->SetStage(StageSlot::Render, nullptr);
  engine_.reset();  // renderers unregister before the backend goes
  renderStage_.reset();
  platform_.reset();
}

bool Application::Open() {
  // Open may run again after the platform failed to open; a log already open is kept, not
  // truncated.
  if (!options_.frameLogPath.empty() && !frameLog_) {
    frameLog_ = std::fopen(options_.frameLogPath.c_str(), "w");
    if (!frameLog_) {
      PrintError(options_, options_.frameLogPath + ": cannot write the frame log");
      return false;
    }
    std::fputs("# frame start_epoch_ms step_ms cpu_ms marks\n", frameLog_);
  }
  if (!platform_->Open(options_)) return false;
  renderStage_->SetRenderer(&platform_->renderer());
  opened_ = true;
  return true;
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Input held at this moment may never get its release once the window is in the background.
  if (paused) input_->CancelAll();
  engine_->SendApplicationPause(paused);
  if (onPause) onPause(paused);
  lastFrameStart_ = -1;  // the time spent paused is not a frame step
}

void Application::OnFocus(bool focused) {
  if (!focused) input_->CancelAll();
  engine_->SendApplicationFocus(focused);
  if (onFocus) onFocus(focused);
}

void Application::OnBack() {
  if (onBack) onBack();
}

float Application::Step() const { return options_.dt > 0 ? options_.dt : kFixedStep; }

int Application::StepsDue() {
  const int speed = engine_->clock().stepsPerLoop();
  if (options_.headless || options_.dt > 0) return speed;  // tests and tools drive exact steps
  const double now = platform_->Now();
  const double step = Step();
  if (lastFrameStart_ < 0) {
    // Half a step left over keeps a display near the step's rate from jittering
    // between no step and two in a loop.
    lastFrameStart_ = now;
    carried_ = step / 2;
    return speed;
  }
  // A clock that steps back counts as no time, and a long stall as at most kMaxFrameTime.
  carried_ += std::clamp(now - lastFrameStart_, 0.0, static_cast<double>(kMaxFrameTime));
  lastFrameStart_ = now;
  // With a step of 1/60 s and half a step carried, a loop of 1/60 s makes 1.5 steps: one runs and
  // a half is carried on. A stall counted as 0.1 s makes 6.5: four run, and the 2.5 left are cut
  // to a half.
  const int due = std::min(static_cast<int>(carried_ / step), kMaxStepsPerLoop);
  carried_ -= due * step;
  if (due == kMaxStepsPerLoop) carried_ = std::min(carried_, step / 2);  // time past the cap is dropped
  // The speed multiplies after the cap, so at 2 steps per loop a slow loop may run up to 8.
  return due * speed;
}

bool Application::Frame() {
  if (quitRequested_ || FramesDone()) return false;
  platform_->PollEvents(*input_, *this);
  // Polling may itself have brought the quit request, and then no further step should run.
  if (quitRequested_) return false;
  if (paused_) {
    platform_->WaitWhilePaused();
    return true;
  }
  const double start = platform_->Now();
  const int due = StepsDue();
  // The frame count is checked before each step, so catching up cannot run past the number asked
  // for.
  for (int i = 0; i < due && !FramesDone(); ++i) {
    const double stepStart = i == 0 ? start : platform_->Now();
    const double epochStart = frameLog_ ? EpochMilliseconds() : 0, cpuStart = frameLog_ ? ThreadCpuSeconds() : 0;
    engine_->Step(Step(), i == due - 1);
    ++framesRun_;
    if (frameLog_) LogFrame(epochStart, platform_->Now() - stepStart, ThreadCpuSeconds() - cpuStart);
  }
  platform_->PaceFrame(start);
  return true;
}

void Application::MarkFrame(std::string_view mark) {
  if (!frameLog_) return;
  if (!frameMarks_.empty()) frameMarks_ += ',';
  frameMarks_ += mark;
}

void Application::LogFrame(double epochStart, double wallSeconds, double cpuSeconds) {
  // Time spent in tools is taken off both figures: a step of 20 ms with 5 ms excluded is logged as
  // 15.000.
  std::fprintf(frameLog_, "%d %.3f %.3f %.3f %s\n", framesRun_, epochStart, (wallSeconds - excludedWall_) * 1000,
               (cpuSeconds - excludedCpu_) * 1000, frameMarks_.empty() ? "-" : frameMarks_.c_str());
  // Marks and excluded time are cleared with each line, so they count for one step alone.
  frameMarks_.clear();
  excludedWall_ = excludedCpu_ = 0;
}

int Application::Run() {
  if (!opened_ && !Open()) return 1;
  platform_->RunLoop([this] { return Frame(); });
  engine_->SendApplicationQuit();
  if (onQuit) onQuit();
  if (options_.screenshotPath.empty()) return 0;
  std::string error;
  if (SaveScreenshot(options_.screenshotPath, error)) return 0;
  PrintError(options_, error);
  return 1;
}

bool Application::SaveScreenshot(const std::string& file, std::string& error) {
  std::unique_ptr<Renderer> offscreen;
  Renderer* frameRenderer = renderStage_->renderer();
  if (options_.headless) {
    std::string why;
    offscreen = platform_->MakeOffscreenRenderer(options_.width, options_.height, why);
    if (!offscreen) {
      error = file + ": cannot write the screenshot: " + why;
      return false;
    }
    renderStage_->SetRenderer(offscreen.get());
  }
  // The capture is requested first and the render stage then run directly, so the picture is drawn
  // without another simulation step and framesRun_ stays as it is.
  renderStage_->CaptureNextFrame();
  renderStage_->RunStage();
  // Put back before the early return below, because the offscreen renderer is destroyed when this
  // function ends and the stage would be left pointing at it.
  renderStage_->SetRenderer(frameRenderer);
  Image img;
  if (!renderStage_->TakeCapture(img)) {
    error = file + ": cannot write the screenshot: the frame could not be read";
    return false;
  }
  return SavePng(img, file, error);
}

}  // namespace engine
