#pragma once
// The browser page as the loop's platform: a WebGL2 canvas, the page's pointer, key,
// visibility, focus and back events, and requestAnimationFrame as the loop. Frames are
// paced by the browser (nothing to sleep), and a hidden page gets no frames at all.
//
// RunLoop hands the loop to the browser and does not return: the caller's stack is
// unwound (destructors of objects on it run under -fwasm-exceptions), so everything
// the frame uses must live on the heap or in statics.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/hosts/web/WebEvents.h"
#include "engine/hosts/web/WebInput.h"
#include "engine/render/web/WebGlRenderer.h"

namespace engine {

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(std::string canvasSelector = "#canvas");
  ~WebPlatform() override;

  bool Open(const AppOptions& options) override;
  Renderer& renderer() override { return *renderer_; }
  void PollEvents(InputSystem& input, PlatformEvents& events) override;
  double Now() const override;
  void WaitWhilePaused() override {}  // a hidden page gets no animation frames
  // requestAnimationFrame keeps the display's rate; this only times the step.
  void PaceFrame(double stepStart) override;
  void RunLoop(const std::function<bool()>& frame) override;
  std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, std::string& error) override;

  // Called by platform.js as events happen. Hiding is passed on at once: a hidden page
  // gets no frames, and may be closed without getting one again.
  void Queue(const WebEvent& e);
  WebGlRenderer& webGl() { return *renderer_; }

  // Median, 95th percentile and worst of the latest steps since the last reset (up to
  // 1024; Engine::Step, from Application's start of the step to PaceFrame), in
  // milliseconds; 0 before the first.
  struct StepTimes {
    double median = 0, p95 = 0, max = 0;
    int count = 0;  // steps run in all
  };
  StepTimes stepTimes() const;
  void ResetStepTimes() { timed_ = 0; }

 private:
  static void OnAnimationFrame(void* self);

  std::string selector_;
  std::unique_ptr<WebGlRenderer> renderer_;
  WebEventQueue queue_;
  WebInput input_;
  std::function<bool()> frame_;
  PlatformEvents* events_ = nullptr;  // the loop's, from its first PollEvents
  int width_ = 0, height_ = 0;
  bool firstFrameShown_ = false;
  bool heldOnce_ = false, interactiveTold_ = false;
  static constexpr size_t kTimedSteps = 1024;
  std::array<float, kTimedSteps> stepMs_{};  // a ring of the latest
  int timed_ = 0;  // since the last reset
  int steps_ = 0;
};

}  // namespace engine
