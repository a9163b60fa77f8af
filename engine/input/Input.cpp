#include "engine/input/Input.h"

#include "engine/render/Screen.h"

namespace engine {
namespace {
InputSystem* g_current = nullptr;
}

InputSystem::InputSystem() : previous_(g_current) { g_current = this; }

InputSystem::~InputSystem() {
  // Systems die in reverse order of creation; anything else unlinks only itself.
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::Push(int fingerId, TouchPhase phase, Vec2 position) {
  if (phase == TouchPhase::Stationary || pendingCount_ >= kMaxPending) return;
  if (held_ && phase == TouchPhase::Moved) return;
  pending_[static_cast<size_t>(pendingCount_++)] = {fingerId, phase, position};
}

void InputSystem::CancelAll() {
  for (int i = 0; i < count_; ++i) {
    const Touch& t = touches_[static_cast<size_t>(i)];
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) Push(t.fingerId, TouchPhase::Canceled, t.position);
  }
}

int InputSystem::Find(int fingerId) const {
  for (int i = 0; i < count_; ++i)
    if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return i;
  return -1;
}

bool InputSystem::Apply(const Pending& e) {
  const int i = Find(e.fingerId);
  const Vec2 ref = Screen::ToReference(e.position);
  if (e.phase == TouchPhase::Began) {
    if (i >= 0) {
      // The touch with this id ends first. One whose end never came (a button released
      // outside the window) is cancelled, so the id cannot stay blocked.
      Touch& old = touches_[static_cast<size_t>(i)];
      const bool live = old.phase != TouchPhase::Ended && old.phase != TouchPhase::Canceled;
      if (live && !beganThisFrame_[static_cast<size_t>(i)]) old.phase = TouchPhase::Canceled;
      return false;
    }
    if (count_ >= kMaxTouches) return true;  // no room: dropped
    touches_[static_cast<size_t>(count_)] = {e.fingerId, TouchPhase::Began, e.position, ref, {}};
    beganThisFrame_[static_cast<size_t>(count_)] = true;
    ++count_;
    return true;
  }
  if (i < 0) return true;  // a move or end of a touch never seen
  Touch& t = touches_[static_cast<size_t>(i)];
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
  if (e.phase == TouchPhase::Moved) {
    t.deltaPosition = t.deltaPosition + (e.position - t.position);
    t.position = e.position;
    t.referencePosition = ref;
    if (!beganThisFrame_[static_cast<size_t>(i)]) t.phase = TouchPhase::Moved;
    return true;
  }
  // Ended or Canceled: a touch shows Began for one whole frame before it ends.
  if (beganThisFrame_[static_cast<size_t>(i)]) return false;
  t.deltaPosition = t.deltaPosition + (e.position - t.position);
  t.position = e.position;
  t.referencePosition = ref;
  t.phase = e.phase;
  return true;
}

void InputSystem::RunStage() {
  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  int out = 0;
  for (int i = 0; i < count_; ++i) {
    Touch t = touches_[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    touches_[static_cast<size_t>(out)] = t;
    beganThisFrame_[static_cast<size_t>(out)] = false;
    ++out;
  }
  count_ = out;
  if (held_) return;

  // Events apply in order; once one event of a finger must wait, its later ones wait too.
  int kept = 0;
  for (int k = 0; k < pendingCount_; ++k) {
    const Pending e = pending_[static_cast<size_t>(k)];
    bool blocked = false;
    for (int j = 0; j < kept && !blocked; ++j) blocked = pending_[static_cast<size_t>(j)].fingerId == e.fingerId;
    if (blocked || !Apply(e)) pending_[static_cast<size_t>(kept++)] = e;
  }
  pendingCount_ = kept;
}

int Input::touchCount() { return g_current ? g_current->touchCount() : 0; }

Touch Input::GetTouch(int index) {
  if (!g_current || index < 0 || index >= g_current->touchCount()) return {};
  return g_current->touch(index);
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  if (g_current) g_current->Push(fingerId, phase, position);
}

void Input::InjectTap(Vec2 position) {
  InjectTouch(kKeyboardTouchId, TouchPhase::Began, position);
  InjectTouch(kKeyboardTouchId, TouchPhase::Ended, position);
}

void Input::InjectTap() { InjectTap(Screen::center()); }

}  // namespace engine
