#pragma once
// Small touch ids for a device's finger ids: each finger that goes down takes the lowest
// free slot and keeps it until it lifts, so ids stay stable while other fingers come
// and go. Slot s is touch id s + 1 (0 is the mouse). Shared by the platforms' input.
#include <array>
#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

class FingerSlots {
 public:
  // The finger's slot; with `create`, a new one for a finger not yet down. -1 when the
  // finger is unknown, or all slots are taken.
  int Find(int64_t finger, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (used_[i] && fingers_[i] == finger) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (!used_[i]) {
        used_[i] = true;
        fingers_[i] = finger;
        return static_cast<int>(i);
      }
    return -1;
  }
  void Release(int slot) { used_[static_cast<size_t>(slot)] = false; }
  void ReleaseAll() { used_.fill(false); }

 private:
  std::array<int64_t, InputSystem::kMaxTouches> fingers_{};
  std::array<bool, InputSystem::kMaxTouches> used_{};
};

}  // namespace engine
