#pragma once
// Timed routines as C++20 coroutines:
//
//   engine::Task Blink(Ref<GameObject> cover) {
//     co_await engine::WaitForSeconds{0.5f};   // scaled game time
//     if (cover) cover->SetActive(false);
//   }
//   TaskHandle h = engine::Tasks().Start(Blink(cover));
//
// A started routine runs at once up to its first wait. Waits are checked once per
// frame in the tasks phase; a wait that begins during a frame is first checked on
// the next one, so even a wait of 0 resumes on a later frame. A stopped routine is
// never resumed again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/tasks/Coroutine.h"

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
// GCC 12 frees the captures of a lambda twice when it is awaited as an inline
// temporary (`co_await WaitUntil{[x] {...}}`): name the WaitUntil in a local first.
struct WaitUntil {
  std::function<bool()> condition;
};

class Task {
 public:
  struct promise_type {
    enum class Wait { None, Scaled, Unscaled, NextFrame, Until };
    Wait wait = Wait::None;
    double remaining = 0;
    int64_t waitFrame = 0;
    std::function<bool()> until;
    std::exception_ptr error;

    // Routine frames come from free lists kept by size, so an effect that starts its
    // delay each time it is spawned allocates nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForSecondsRealtime w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitUntil w);
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept;
  ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool valid() const { return static_cast<bool>(handle_); }
  coro::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Task(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine. 0 is "none".
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
