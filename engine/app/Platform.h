#pragma once
// What the run loop needs of the device it runs on. A port implements this once (the
// desktop's SDL window and its headless mode live in engine/hosts/desktop); the loop
// itself, the stages and the game never see the device's library.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AppOptions;
class InputSystem;
class Renderer;

// The moments a device reports, as the loop turns them into engine calls.
class PlatformEvents {
 public:
  virtual ~PlatformEvents() = default;
  virtual void OnQuitRequested() = 0;
  // Minimised, hidden or sent to the background (true), and back (false).
  virtual void OnPause(bool paused) = 0;
  virtual void OnFocus(bool focused) = 0;
  // Escape, a phone's back key or the browser's back.
  virtual void OnBack() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens the display (or nothing, headless) and sets Screen's size. False, with a
  // message on stderr, when it cannot.
  virtual bool Open(const AppOptions& options) = 0;
  // What frames draw through; valid after Open.
  virtual Renderer& renderer() = 0;
  // Applies the device's pending events: touches and keys into `input`, the rest as
  // moments.
  virtual void PollEvents(InputSystem& input, PlatformEvents& events) = 0;
  // Seconds on a monotonic clock.
  virtual double Now() const = 0;
  // Called instead of a frame while paused: sleeps until something may have changed.
  virtual void WaitWhilePaused() = 0;
  // Called after each frame that began at `frameStart` (Now()); holds the loop to the
  // display's rate when presenting does not wait for it.
  virtual void PaceFrame(double frameStart) = 0;
  // Calls `frame` until it returns false. A plain loop on the desktop; a browser calls
  // it from its animation frames instead.
  virtual void RunLoop(const std::function<bool()>& frame) {
    while (frame()) {
    }
  }
  // A renderer that keeps its pixels, for the final screenshot of a run without a
  // window; nullptr with `error` when this device cannot draw offscreen.
  virtual std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, std::string& error) = 0;
};

}  // namespace engine
