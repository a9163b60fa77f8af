/*
 * Turns queued page events into touches, as SdlInput does for SDL events. Positions are already in
 * output pixels, so only the key tap needs the output size.
 */
#include "engine/hosts/web/WebInput.h"

namespace engine {
namespace {
constexpr int32_t kMousePointer = -1;
}

bool WebInput::Apply(const WebEvent& e, InputSystem& input, Vec2 outputSize) {
  switch (e.kind) {
    case WebEventKind::PointerDown:
    case WebEventKind::PointerMove:
    case WebEventKind::PointerUp:
    case WebEventKind::PointerCancel: {
      const TouchPhase phase = e.kind == WebEventKind::PointerDown ? TouchPhase::Began
                               : e.kind == WebEventKind::PointerMove ? TouchPhase::Moved
                               : e.kind == WebEventKind::PointerUp   ? TouchPhase::Ended
                                                                     : TouchPhase::Canceled;
      if (e.id == kMousePointer) {
        input.Push(kMouseTouchId, phase, e.position);
        return true;
      }
      // Only a pointer going down may claim a slot, so a stray move or up is swallowed here.
      const int slot = fingers_.Find(e.id, phase == TouchPhase::Began);
      if (slot < 0) return true;  // more fingers than we track, or one never seen going down
      input.Push(slot + 1, phase, e.position);
      // A cancelled pointer sends no up, so it must free its slot too, or slots would run out.
      if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingers_.Release(slot);
      return true;
    }
    case WebEventKind::KeyTap: {
      const Vec2 centre = outputSize * 0.5f;
      input.Push(kKeyboardTouchId, TouchPhase::Began, centre);
      input.Push(kKeyboardTouchId, TouchPhase::Ended, centre);
      return true;
    }
    default:
      // Back, visibility and focus events are not touches; false leaves them to the caller.
      return false;
  }
}

}  // namespace engine
