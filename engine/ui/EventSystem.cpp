/*
 * Turns touch samples into handler calls, with one Pointer record per finger id. Update feeds each
 * touch to ProcessPointer, whose phases lead to Press, Move and Release; for a finger that is not
 * down, samples other than a begin are dropped. Press picks the press and drag targets, and Move
 * and Release work on those even when the finger has left them. Only the click looks again at what
 * lies under the finger.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
EventSystem* g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }

EventSystem::~EventSystem() {
  if (g_current == this) g_current = nullptr;
}

void EventSystem::OnEnable() {
  if (!g_current) g_current = this;
}

void EventSystem::OnDisable() {
  if (g_current == this) g_current = nullptr;
  // Held pointers end as canceled: press targets get their release and drags their end, but no
  // click follows.
  for (Pointer& p : pointers_)
    if (p.down) Release(p, true);
}

void EventSystem::Update() {
  if (g_current != this) return;  // a second event system would deliver every touch twice
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const Touch t = Input::GetTouch(i);
    ProcessPointer(t.fingerId, t.phase, t.position);
  }
}

Graphic* EventSystem::Raycast(Vec2 screen) {
  Canvas::UpdateCanvases();
  Graphic* hit = nullptr;
  const Vec2 ui = Canvas::ScreenToUiWorld(screen);
  // The last target in drawing order is the topmost one.
  for (Canvas* c : Canvas::DrawOrder()) {
    WalkCanvas(*c, [&](Graphic& g, const UiWalkState& st) {
      if (!g.raycastTarget || !st.raycasts) return;
      if (st.clipped && !st.clip.Contains(ui)) return;
      if (g.Raycast(screen)) hit = &g;
    });
  }
  return hit;
}

EventSystem::Pointer& EventSystem::Get(int id) {
  // Entries are not removed on release, so a returning id finds its old record. A new id can grow
  // the vector, which ends earlier references into it.
  for (Pointer& p : pointers_)
    if (p.data.pointerId == id) return p;
  pointers_.emplace_back();
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

void EventSystem::ProcessPointer(int pointerId, TouchPhase phase, Vec2 screen) {
  Pointer& p = Get(pointerId);
  switch (phase) {
    case TouchPhase::Began:
      // A second begin without an end first closes the old press, so its target does not stay
      // pressed.
      if (p.down) Release(p, true);
      p.data.delta = {};
      p.data.position = screen;
      Press(p);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!p.down) return;
      p.data.delta = screen - p.data.position;
      p.data.position = screen;
      if (p.data.delta.x != 0 || p.data.delta.y != 0) Move(p);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!p.down) return;
      p.data.delta = screen - p.data.position;
      p.data.position = screen;
      // The last stretch counts as movement too: with a drag handler, a touch that passes the
      // threshold only in its final sample is a drag, not a click.
      if (p.data.delta.x != 0 || p.data.delta.y != 0) Move(p);
      Release(p, phase == TouchPhase::Canceled);
      break;
  }
}

void EventSystem::Press(Pointer& p) {
  PointerEventData& e = p.data;
  Graphic* hit = Raycast(e.position);
  GameObject* target = hit ? &hit->gameObject() : nullptr;
  p.down = true;
  e.used = false;
  e.dragging = false;
  e.eligibleForClick = true;
  e.pressPosition = e.position;
  e.pointerCurrentRaycast = target;
  e.rawPointerPress = target;
  const Canvas* canvas = hit ? hit->canvas() : nullptr;
  // Converts canvas units to pixels: 10 at a scale of 1.5 means 15 pixels.
  p.thresholdPixels = dragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);

  GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(target);
  ExecuteEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // With no press handler, a click-only object still has to be stored, since Release clicks only
  // the object held here.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  e.pointerPress = press;

  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  e.pointerDrag = drag;
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  // Distance is measured from the press point, not the last sample, so slow movement adds up. Once
  // begun, the drag goes on even if the finger returns.
  if (!e.dragging && (e.position - e.pressPosition).Length() >= p.thresholdPixels) {
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // The press turns into a drag: whoever took the press lets go, and no click follows.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress = nullptr;
    }
    e.eligibleForClick = false;
  }
  // The sample that starts a drag also delivers its first OnDrag. The target is fetched again
  // because OnBeginDrag may have changed it.
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get())
      ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, bool canceled) {
  PointerEventData& e = p.data;
  p.down = false;
  GameObject* press = e.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  Graphic* hit = canceled ? nullptr : Raycast(e.position);
  GameObject* under = hit ? &hit->gameObject() : nullptr;
  e.pointerCurrentRaycast = under;
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(under);
  // Both sides are resolved upwards to a handler, so pressing a button's label and letting go on
  // its icon still counts as a click.
  if (press && e.eligibleForClick && !canceled && clickTarget == press)
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
}

}  // namespace engine
