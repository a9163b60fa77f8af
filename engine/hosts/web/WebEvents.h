#pragma once
// What the page's glue (platform.js) reports, queued as it happens and applied once a
// frame by WebPlatform::PollEvents. Positions are drawing-buffer pixels.
#include <array>
#include <cstdint>

#include "engine/math/Vec.h"

namespace engine {

enum class WebEventKind : int32_t {
  PointerDown = 0, PointerMove = 1, PointerUp = 2, PointerCancel = 3,  // id: the browser's pointerId; -1 a mouse
  KeyTap = 4,       // Space or Enter
  Back = 5,         // Escape or the browser's back
  Hidden = 6, Shown = 7,
  Blur = 8, Focus = 9,
};

struct WebEvent {
  WebEventKind kind;
  int32_t id;
  Vec2 position;
};

// A fixed ring, so a burst of events costs no allocation. Events past its capacity
// between two frames are dropped (oldest kept: a begin is never lost behind its moves).
class WebEventQueue {
 public:
  static constexpr int kCapacity = 256;
  void Push(const WebEvent& e) {
    if (count_ < kCapacity) events_[static_cast<size_t>(count_++)] = e;
  }
  int count() const { return count_; }
  const WebEvent& operator[](int i) const { return events_[static_cast<size_t>(i)]; }
  void Clear() { count_ = 0; }

 private:
  std::array<WebEvent, kCapacity> events_{};
  int count_ = 0;
};

}  // namespace engine
