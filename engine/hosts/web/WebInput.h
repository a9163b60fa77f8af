#pragma once
// Turns the page's pointer and key events into touches. A mouse is touch 0 (left
// button only); each finger or pen gets a small touch id 1..N for as long as it is
// down, so ids stay stable while other fingers come and go; Space or Enter is a tap
// at the screen centre, as on the desktop.
#include "engine/input/FingerSlots.h"
#include "engine/input/Input.h"
#include "engine/hosts/web/WebEvents.h"

namespace engine {

class WebInput {
 public:
  // Returns true when the event was a pointer or key event (and so applied).
  bool Apply(const WebEvent& e, InputSystem& input, Vec2 outputSize);
  // Forgets every finger (the page lost focus; the input system cancels the touches).
  void ReleaseAll() { fingers_.ReleaseAll(); }

 private:
  FingerSlots fingers_;
};

}  // namespace engine
