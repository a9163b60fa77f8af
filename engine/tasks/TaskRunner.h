#pragma once
// Runs timed routines. Owned by the engine, so it survives scene loads; a routine
// keeps running when the behaviour that started it is disabled. A routine may be tied
// to a guard object: once the guard is destroyed the routine is dropped, since it
// could only touch a dead object.
//
// Starting, stopping and asking after a routine take constant time however many are
// alive: a handle names its routine's slot and that slot's generation, so a handle
// kept past its routine's end finds the slot reused and is told apart.
#include <cstdint>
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
  size_t runningCount() const { return running_; }

  // Called by the engine when a frame begins, before anything can start a routine.
  void BeginFrame(int64_t frame) { frame_ = frame; }
  // The tasks phase of one frame: routines resume in the order they were started.
  void Tick(float scaledDelta, float unscaledDelta);
  void StopAll();

 private:
  using Handle = coro::coroutine_handle<Task::promise_type>;
  struct Entry {
    uint64_t id = 0;  // 0 while the slot is free
    uint32_t generation = 0;
    Handle handle;
    bool guarded = false;
    std::weak_ptr<const void> guard;
    bool stopped = false;
    bool running = false;
  };
  static uint32_t SlotOf(uint64_t id) { return static_cast<uint32_t>(id); }
  // The live entry of that id, or null (a finished routine's slot is free or reused).
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const { return const_cast<TaskRunner*>(this)->Find(id); }
  // Resumes the routine of `id`; false when it has finished or was stopped meanwhile.
  bool Resume(uint64_t id);
  // Marks the routine stopped (once).
  void MarkStopped(Entry& e);
  // Destroys the routine and frees its slot.
  void Finish(Entry& e);
  // Drops the ids of finished routines from order_.
  void Compact();

  std::vector<Entry> slots_;
  std::vector<uint32_t> freeSlots_;
  // Ids in the order the routines were started; those whose routine finished are
  // dropped each tick, or sooner when they outnumber the live ones.
  std::vector<uint64_t> order_;
  size_t running_ = 0;  // started and not stopped
  size_t occupied_ = 0;  // slots in use
  bool ticking_ = false;  // order_ is being walked: it may grow but not shrink
  int64_t frame_ = 0;
};

// The runner of the engine that is running, for modules below the scene (the asset
// loader's asynchronous loads); nullptr when there is none. The engine sets it.
TaskRunner* CurrentTaskRunner();
void SetCurrentTaskRunner(TaskRunner* runner);

}  // namespace engine
