/*
 * Drives the engine's loop from a browser page. Page events arrive through cc_platform_event and
 * wait in queue_ until PollEvents, which offers each to input_ first and passes the lifecycle ones
 * on to the loop's PlatformEvents. Open has to succeed before the loop starts, since it makes the
 * renderer and sets the first screen size. RunLoop stores the frame function in this object and
 * gives the browser a raw pointer to it, so the platform must outlive the loop.
 */
#include "engine/hosts/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"

// platform.js
extern "C" {
void cc_platform_open(engine::WebPlatform* platform, const char* selector);
void cc_platform_close();
void cc_platform_fail(const char* message);
void cc_platform_first_frame();
void cc_platform_interactive();
EMSCRIPTEN_KEEPALIVE void cc_platform_event(engine::WebPlatform* platform, int kind, int id, float x, float y) {
  platform->Queue({static_cast<engine::WebEventKind>(kind), id, {x, y}});
}
}

namespace engine {

WebPlatform::WebPlatform(std::string canvasSelector) : selector_(std::move(canvasSelector)) {}

WebPlatform::~WebPlatform() {
  // The frame callback holds a raw pointer to this object, so the loop is cancelled before any
  // member goes.
  emscripten_cancel_main_loop();
  cc_platform_close();
}

bool WebPlatform::Open(const AppOptions& options) {
  // The canvas is sized by the page (its CSS box times the device pixel ratio).
  cc_platform_open(this, selector_.c_str());
  std::string error;
  renderer_ = WebGlRenderer::Open(selector_, error);
  if (!renderer_) {
    const std::string message = (options.title.empty() ? "The game" : options.title) + " cannot start: " + error + ".";
    PrintError(options, message);
    cc_platform_fail(message.c_str());
    return false;
  }
  emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &width_, &height_);
  Screen::SetSize(width_, height_);
  return true;
}

double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

void WebPlatform::PaceFrame(double stepStart) {
  const double ms = (Now() - stepStart) * 1000.0;
  // The count runs on past the ring's size and its remainder picks the slot: the 1025th step has
  // timed_ 1024 and overwrites slot 0.
  stepMs_[static_cast<size_t>(timed_) % kTimedSteps] = static_cast<float>(ms);
  ++timed_;
  ++steps_;
}

WebPlatform::StepTimes WebPlatform::stepTimes() const {
  const size_t n = std::min(static_cast<size_t>(timed_), kTimedSteps);
  if (n == 0) return {0, 0, 0, steps_};
  std::vector<float> sorted(stepMs_.begin(), stepMs_.begin() + static_cast<std::ptrdiff_t>(n));  // asked for rarely
  std::sort(sorted.begin(), sorted.end());
  // With 100 samples these are sorted[50], sorted[95] and sorted[99]; an even count takes the
  // upper middle value, not an average.
  return {sorted[n / 2], sorted[std::min(n - 1, n * 95 / 100)], sorted[n - 1], steps_};
}

void WebPlatform::Queue(const WebEvent& e) {
  // events_ stays null until the first PollEvents, so an earlier hide has no receiver yet and is
  // queued.
  if (e.kind == WebEventKind::Hidden && events_) {
    input_.ReleaseAll();
    events_->OnPause(true);
    return;
  }
  queue_.Push(e);
}

void WebPlatform::PollEvents(InputSystem& input, PlatformEvents& events) {
  events_ = &events;
  // The game holds taps while it starts; the first time it lets them through, the page
  // hears that the game takes taps.
  if (input.held()) {
    // Without this flag a game that never held input would still be announced at its first poll.
    heldOnce_ = true;
  } else if (heldOnce_ && !interactiveTold_) {
    interactiveTold_ = true;
    cc_platform_interactive();
  }
  // The size is refreshed before the queue is drained, so touches are applied with this frame's
  // canvas size.
  int w = 0, h = 0;
  emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &w, &h);
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
  }
  const Vec2 output{static_cast<float>(width_), static_cast<float>(height_)};
  for (int i = 0; i < queue_.count(); ++i) {
    const WebEvent& e = queue_[i];
    if (input_.Apply(e, input, output)) continue;
    switch (e.kind) {
      case WebEventKind::Back: events.OnBack(); break;
      case WebEventKind::Hidden: input_.ReleaseAll(); events.OnPause(true); break;  // before the first frame
      case WebEventKind::Shown: events.OnPause(false); break;
      case WebEventKind::Blur: input_.ReleaseAll(); events.OnFocus(false); break;
      case WebEventKind::Focus: events.OnFocus(true); break;
      default: break;
    }
  }
  queue_.Clear();
}

void WebPlatform::OnAnimationFrame(void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  if (!p.frame_()) {
    emscripten_cancel_main_loop();
    return;
  }
  // Told only after a frame that asked to go on: a run that stops on its first step never reports
  // one.
  if (!p.firstFrameShown_) {
    p.firstFrameShown_ = true;
    cc_platform_first_frame();
  }
}

void WebPlatform::RunLoop(const std::function<bool()>& frame) {
  frame_ = frame;  // the caller's copy goes with its stack
  // 0: the browser's animation frames; true: the caller never continues past here.
  emscripten_set_main_loop_arg(&WebPlatform::OnAnimationFrame, this, 0, true);
}

std::unique_ptr<Renderer> WebPlatform::MakeOffscreenRenderer(int, int, std::string& error) {
  error = "the browser page draws only into its canvas";
  return nullptr;
}

}  // namespace engine
