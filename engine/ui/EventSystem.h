#pragma once
// Routes pointer input to UI objects. Each frame it reads the touches of the input
// module (real or injected) and turns them into press, release, click and drag
// events on the topmost raycast target: canvases in drawing order, then hierarchy
// order inside a canvas. A press that moves more than the drag threshold becomes a
// drag: the pressed object gets its release and no click, the drag handler takes over.
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem final : public Behaviour {
 public:
  // Drag threshold in canvas units at the reference size (scaled to pixels per canvas).
  float dragThreshold = 10;

  // The one that routes input: the first enabled; the others stay idle.
  static EventSystem* current();

  ~EventSystem() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // One pointer sample: screen pixels, origin top-left, y down.
  void ProcessPointer(int pointerId, TouchPhase phase, Vec2 screen);

  // The topmost raycast target under a screen point, or null.
  static Graphic* Raycast(Vec2 screen);
  // True when a screen point is on a UI raycast target. Gameplay asks this about a
  // touch to leave taps on buttons to the UI; it does not depend on whether the
  // event system has run yet this frame.
  static bool IsPointOverUi(Vec2 screen) { return Raycast(screen) != nullptr; }

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    float thresholdPixels = 10;
  };
  Pointer& Get(int id);
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p, bool canceled);

  std::vector<Pointer> pointers_;
};

namespace ExecuteEvents {

// The nearest object from `start` upwards with an enabled handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* start);
// Calls `f(handler)` on every enabled handler of type H on `target`; false when none.
template <class H, class F>
bool Execute(GameObject* target, F&& f);

}  // namespace ExecuteEvents

}  // namespace engine

#include "engine/ui/ExecuteEvents.inl"
