#include "engine/tasks/TaskRunner.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Accumulated frame times are floats: allow for their rounding so that ten frames
// of 0.1 s end a wait of 1 s on the tenth frame.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

TaskRunner::~TaskRunner() { StopAll(); }

TaskHandle TaskRunner::Start(Task task, const Object* guard) {
  if (!task.valid()) return {};
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  if (++e.generation == 0) e.generation = 1;  // an id is never 0
  e.id = (static_cast<uint64_t>(e.generation) << 32) | slot;
  e.handle = task.Release();
  e.guarded = guard != nullptr;
  if (guard) e.guard = guard->AliveToken();
  ++running_;
  ++occupied_;
  const uint64_t id = e.id;
  // Routines that start and stop between ticks leave their ids behind; clearing them
  // once they are twice the live ones keeps a start constant in the long run.
  if (!ticking_ && order_.size() >= 2 * occupied_ + 16) Compact();
  order_.push_back(id);
  if (!Resume(id))
    if (Entry* again = Find(id)) Finish(*again);
  return TaskHandle{id};
}

TaskRunner::Entry* TaskRunner::Find(uint64_t id) {
  const uint32_t slot = SlotOf(id);
  if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
  return &slots_[slot];
}

bool TaskRunner::Resume(uint64_t id) {
  Entry* e = Find(id);
  Handle h = e->handle;
  e->running = true;
  h.promise().wait = Task::promise_type::Wait::None;
  // The routine may start others, which can move slots_: find the entry again after.
  h.resume();
  e = Find(id);
  if (!e) return false;
  e->running = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      log::Error("A timed routine failed: {}", ex.what());
    } catch (...) {
      log::Error("A timed routine failed with an unknown error");
    }
    return false;
  }
  if (h.done() || e->stopped) return false;
  h.promise().waitFrame = frame_;
  return true;
}

void TaskRunner::MarkStopped(Entry& e) {
  if (e.stopped) return;
  e.stopped = true;
  --running_;
}

void TaskRunner::Finish(Entry& e) {
  Handle h = e.handle;
  const uint32_t slot = SlotOf(e.id);
  const uint32_t generation = e.generation;
  MarkStopped(e);
  e = Entry{};
  e.generation = generation;
  freeSlots_.push_back(slot);
  --occupied_;
  // Last: the routine's locals die here and may start or stop routines themselves.
  if (h) h.destroy();
}

void TaskRunner::Compact() {
  std::erase_if(order_, [this](uint64_t id) { return !Find(id); });
}

void TaskRunner::Stop(TaskHandle handle) {
  Entry* e = Find(handle.id);
  if (!e || e->stopped) return;
  MarkStopped(*e);
  // A routine that stops itself is destroyed once it has suspended.
  if (!e->running) Finish(*e);
}

bool TaskRunner::IsRunning(TaskHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped;
}

void TaskRunner::Tick(float scaledDelta, float unscaledDelta) {
  using Wait = Task::promise_type::Wait;
  ticking_ = true;
  // Routines started during the tick wait for the next one.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint64_t id = order_[i];
    Entry* e = Find(id);
    if (!e || e->stopped) continue;
    if (e->guarded && e->guard.expired()) {
      Finish(*e);
      continue;
    }
    auto& p = e->handle.promise();
    if (p.waitFrame >= frame_) continue;  // began waiting this frame
    bool ready = false;
    switch (p.wait) {
      case Wait::None:
      case Wait::NextFrame: ready = true; break;
      case Wait::Scaled:
        p.remaining -= scaledDelta;
        ready = p.remaining <= kWaitEpsilon;
        break;
      case Wait::Unscaled:
        p.remaining -= unscaledDelta;
        ready = p.remaining <= kWaitEpsilon;
        break;
      case Wait::Until:
        // The condition is user code: it may start routines (moving slots_) or stop
        // this one, whose frame must live until the condition returns.
        e->running = true;
        ready = !p.until || p.until();
        e = Find(id);
        e->running = false;
        if (e->stopped) {
          Finish(*e);
          continue;
        }
        break;
    }
    if (!ready) continue;
    if (!Resume(id))
      if (Entry* again = Find(id)) Finish(*again);
  }
  ticking_ = false;
  Compact();
}

void TaskRunner::StopAll() {
  // By index: finishing a routine may start another, which can move slots_.
  for (size_t s = 0; s < slots_.size(); ++s)
    if (slots_[s].id != 0 && !slots_[s].running) Finish(slots_[s]);
  if (!ticking_) Compact();
}

namespace {
TaskRunner* g_currentRunner = nullptr;
}  // namespace

TaskRunner* CurrentTaskRunner() { return g_currentRunner; }
void SetCurrentTaskRunner(TaskRunner* runner) { g_currentRunner = runner; }

}  // namespace engine
