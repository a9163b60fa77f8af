#include "engine/tasks/Task.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define CC_POOL_TASK_FRAMES 0  // the sanitizer must see each frame freed
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_POOL_TASK_FRAMES 0
#endif
#endif
#ifndef CC_POOL_TASK_FRAMES
#define CC_POOL_TASK_FRAMES 1
#endif

// Freed frames by size class (64-byte steps up to 1 KiB), each list threaded through
// the blocks themselves. Per thread, so no lock; they hold at most as many blocks as
// were once alive together, and go back to the heap when the thread ends.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;

// Plain data, so it stays usable while the thread's other objects are destroyed: the
// reaper below empties the lists when the thread ends and sends later frees (a
// runner destroyed after it) straight to the heap.
struct FrameLists {
  std::array<void*, kClasses> heads;
  bool closed;
};
thread_local FrameLists t_frames{};

struct FrameReaper {
  FrameReaper() = default;
  FrameReaper(const FrameReaper&) = delete;
  FrameReaper& operator=(const FrameReaper&) = delete;
  ~FrameReaper() {
    t_frames.closed = true;
    for (void*& head : t_frames.heads)
      while (void* p = head) {
        head = *static_cast<void**>(p);
        ::operator delete(p);
      }
  }
};
thread_local FrameReaper t_reaper;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!CC_POOL_TASK_FRAMES || c > kClasses || t_frames.closed) return ::operator new(size);
  void*& head = t_frames.heads[c - 1];
  if (void* p = head) {
    head = *static_cast<void**>(p);
    return p;
  }
  (void)&t_reaper;  // constructed with the first frame, so it runs when the thread ends
  return ::operator new(c * kGrain);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (!CC_POOL_TASK_FRAMES || c > kClasses || t_frames.closed) {
    ::operator delete(frame);
    return;
  }
  void*& head = t_frames.heads[c - 1];
  *static_cast<void**>(frame) = head;
  head = frame;
}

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
