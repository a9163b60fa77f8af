/*
 * Feeds mouse, finger and keyboard events to the input system as touches, each source under its
 * own touch id. Fingers hold a slot from down to up, so every later event of a finger must reach
 * the same SdlInput.
 */
#include "engine/hosts/desktop/SdlInput.h"

#include <SDL.h>

namespace engine {

bool SdlInput::Handle(const SDL_Event& e, Vec2 pixelScale, Vec2 outputSize) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send mouse events; the finger events already count.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 p{static_cast<float>(e.button.x) * pixelScale.x, static_cast<float>(e.button.y) * pixelScale.y};
      input_.Push(kMouseTouchId, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Motion counts only as a drag with the left button held; hovering makes no touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input_.Push(kMouseTouchId, TouchPhase::Moved, {static_cast<float>(e.motion.x) * pixelScale.x, static_cast<float>(e.motion.y) * pixelScale.y});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a new slot; moves and ups must find an existing one.
      const int slot = fingers_.Find(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return true;  // more fingers than we track, or a finger never seen going down
      const Vec2 p{e.tfinger.x * outputSize.x, e.tfinger.y * outputSize.y};
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // Slot 0 becomes touch 1. The slot is released after the push, since the final event still
      // needs its id.
      input_.Push(slot + 1, phase, p);
      if (e.type == SDL_FINGERUP) fingers_.Release(slot);
      return true;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      // Key repeats are skipped, so holding the key gives one tap, begun and ended at the centre
      // of the output.
      if (e.key.repeat == 0 && (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
        const Vec2 centre = outputSize * 0.5f;
        input_.Push(kKeyboardTouchId, TouchPhase::Began, centre);
        input_.Push(kKeyboardTouchId, TouchPhase::Ended, centre);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
