#pragma once
// Pointer events and the handler interfaces a UI component implements to receive
// them. An event goes to the object under the pointer, or the nearest ancestor that
// handles it; every enabled handler of that kind on that object receives it (so a
// pager on a scroll view's object hears the same drags as the scroll view).
#include "engine/math/Vec.h"
#include "engine/base/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{};       // screen pixels, origin top-left, y down
  Vec2 delta{};          // since the previous event of this pointer
  Vec2 pressPosition{};
  Ref<GameObject> pointerCurrentRaycast;  // topmost raycast target under the pointer
  Ref<GameObject> pointerPress;           // object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;        // raycast target at press time
  Ref<GameObject> pointerDrag;            // object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at press time to the object that would take a drag (a scroll view stops here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
