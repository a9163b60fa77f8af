#pragma once
// Runs timed routines. Owned by the engine, so it survives scene loads; a routine
// keeps running when the behaviour that started it is disabled. A routine may be tied
// to a guard object: once the guard is destroyed the routine is dropped, since it
// could only touch a dead object.
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class TaskRunner {
 public:
  TaskRunner() = default;
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // Starts the routine now (it runs up to its first wait) and returns its handle;
  // a routine that ends without waiting still gets a handle, already finished.
  TaskHandle Start(Task task, const Object* guard = nullptr);
  void Stop(TaskHandle handle);
  bool IsRunning(TaskHandle handle) const;
  size_t runningCount() const;

  // Called by the engine when a frame begins, before anything can start a routine.
  void BeginFrame(int64_t frame) { frame_ = frame; }
  // The tasks phase of one frame.
  void Tick(float scaledDelta, float unscaledDelta);
  void StopAll();

 private:
  using Handle = coro::coroutine_handle<Task::promise_type>;
  struct Entry {
    uint64_t id;
    Handle handle;
    bool guarded;
    std::weak_ptr<const void> guard;
    bool stopped = false;
    bool running = false;
  };
  // Resumes an entry; returns false when the routine has finished.
  bool Resume(Entry& e);
  void Finish(Entry& e);
  Entry* FindEntry(uint64_t id);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int64_t frame_ = 0;
};

// The runner of the engine that is running, for modules below the scene (the asset
// loader's asynchronous loads); nullptr when there is none. The engine sets it.
TaskRunner* CurrentTaskRunner();
void SetCurrentTaskRunner(TaskRunner* runner);

}  // namespace engine
