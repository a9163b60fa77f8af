#pragma once
// Turns SDL events into touches. `pixelScale` converts window coordinates (mouse) to
// output pixels on high-DPI displays; finger positions are normalised by SDL and
// scaled by the output size. Returns true when the event was an input event.
#include <array>
#include <cstdint>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(InputSystem& input) : input_(input) {}
  bool Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 outputSize);
  InputSystem& input() const { return input_; }

 private:
  int FingerSlot(int64_t sdlFinger, bool create);

  InputSystem& input_;
  // SDL finger ids mapped to small touch ids 1..N; 0 is free.
  std::array<int64_t, InputSystem::kMaxTouches> fingers_{};
  std::array<bool, InputSystem::kMaxTouches> fingerUsed_{};
};

}  // namespace engine
