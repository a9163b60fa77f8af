#pragma once
// Turns SDL events into touches. `pixelScale` converts window coordinates (mouse) to
// output pixels on high-DPI displays; finger positions are normalised by SDL and
// scaled by the output size. Returns true when the event was an input event.
#include "engine/input/FingerSlots.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(InputSystem& input) : input_(input) {}
  bool Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 outputSize);
  InputSystem& input() const { return input_; }

 private:
  InputSystem& input_;
  FingerSlots fingers_;  // SDL finger ids as small touch ids 1..N
};

}  // namespace engine
