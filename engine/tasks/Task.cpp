/*
 * Records what a routine awaits in its promise and suspends it, leaving the decision to resume to
 * whoever holds the handle; Task destroys the coroutine frame it still owns.
 */
#include "engine/tasks/Task.h"

namespace engine {

coro::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Scaled;
  remaining = w.seconds;
  return {};
}
coro::suspend_always Task::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Unscaled;
  remaining = w.seconds;
  return {};
}
coro::suspend_always Task::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  return {};
}
coro::suspend_always Task::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  until = std::move(w.condition);
  return {};
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    // The old frame has no other owner, so it must go before its handle is overwritten.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
