#pragma once
// Touch input of the current frame. Touches come from the mouse (left button = one
// touch, id 0), from touch screens (several fingers) and from the keyboard (Space or
// Enter = a tap at the screen centre), and from code (tests, scripts, bots).
//
// Phases advance once a frame, in the Input slot: a touch is Began on the first frame
// it is seen, then Moved or Stationary, then Ended or Canceled for one frame, then gone.
// A touch that begins and ends between two frames is Began on one frame and Ended on
// the next, so no tap is lost.
#include <array>
#include <cstddef>

#include "engine/math/Vec.h"
#include "engine/scene/Engine.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;           // screen pixels, origin top-left, y down
  Vec2 referencePosition;  // the same point in reference units (Screen.h)
  Vec2 deltaPosition;      // pixels moved since the last frame
};

constexpr int kMouseTouchId = 0;
constexpr int kKeyboardTouchId = 1000;

// The input stage. One is current at a time (the newest alive), like the engine.
class InputSystem : public FrameStage {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMaxPending = 128;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* Current();

  // Queues a change for the next frame. Began, Moved, Ended and Canceled are events;
  // Stationary is ignored. Events past the queue's capacity are dropped.
  void Push(int fingerId, TouchPhase phase, Vec2 position);
  // Advances phases and applies the queued events.
  void RunStage() override;
  // Ends every touch with Canceled on the next frame (focus lost, pause).
  void CancelAll();
  // While held (the game starting up), taps are kept rather than applied: each touch's
  // begin and end wait, in order, and apply from the first frame after the hold ends, one
  // tap after another. Moves made meanwhile are dropped; the queue's capacity holds
  // dozens of taps.
  void SetHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  int touchCount() const { return count_; }
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }

 private:
  struct Pending {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
  };
  int Find(int fingerId) const;
  bool Apply(const Pending& e);  // false: the event waits for the next frame

  std::array<Touch, kMaxTouches> touches_{};
  std::array<bool, kMaxTouches> beganThisFrame_{};
  int count_ = 0;
  std::array<Pending, kMaxPending> pending_{};
  int pendingCount_ = 0;
  bool held_ = false;
  InputSystem* previous_ = nullptr;
};

// Static access over the current input system; with none, there are no touches.
class Input {
 public:
  static int touchCount();
  // The index-th touch of this frame; a default touch when out of range.
  static Touch GetTouch(int index);
  static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
  // A touch that begins on the next frame and ends on the one after.
  static void InjectTap(Vec2 position);
  static void InjectTap();  // at the screen centre
};

}  // namespace engine
