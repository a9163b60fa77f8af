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
  Entry e{nextId_++, task.Release(), guard != nullptr, guard ? guard->AliveToken() : std::weak_ptr<const void>{}};
  const uint64_t id = e.id;
  entries_.push_back(std::move(e));
  // The entry may move while the routine runs (it can start other routines), so
  // find it again by id after resuming.
  Entry& added = entries_.back();
  if (!Resume(added)) {
    if (Entry* again = FindEntry(id)) Finish(*again);
  }
  return TaskHandle{id};
}

TaskRunner::Entry* TaskRunner::FindEntry(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

bool TaskRunner::Resume(Entry& entry) {
  const uint64_t id = entry.id;
  Handle h = entry.handle;
  entry.running = true;
  h.promise().wait = Task::promise_type::Wait::None;
  h.resume();
  Entry* e = FindEntry(id);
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

void TaskRunner::Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
}

void TaskRunner::Stop(TaskHandle handle) {
  Entry* e = FindEntry(handle.id);
  if (!e || e->stopped) return;
  e->stopped = true;
  // A routine that stops itself is destroyed once it has suspended.
  if (!e->running) Finish(*e);
}

bool TaskRunner::IsRunning(TaskHandle handle) const {
  for (const auto& e : entries_)
    if (e.id == handle.id) return !e.stopped;
  return false;
}

size_t TaskRunner::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void TaskRunner::Tick(float scaledDelta, float unscaledDelta) {
  using Wait = Task::promise_type::Wait;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = &entries_[i];
    if (e->stopped) continue;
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
        // The condition is user code: it may start routines (moving entries_) or
        // stop this one, whose frame must live until the condition returns.
        e->running = true;
        ready = !p.until || p.until();
        e = &entries_[i];
        e->running = false;
        if (e->stopped) {
          Finish(*e);
          continue;
        }
        break;
    }
    if (!ready) continue;
    const uint64_t id = e->id;
    if (!Resume(*e)) {
      if (Entry* again = FindEntry(id)) Finish(*again);
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

void TaskRunner::StopAll() {
  for (auto& e : entries_)
    if (!e.running) Finish(e);
  std::erase_if(entries_, [](const Entry& e) { return !e.running; });
}

namespace {
TaskRunner* g_currentRunner = nullptr;
}  // namespace

TaskRunner* CurrentTaskRunner() { return g_currentRunner; }
void SetCurrentTaskRunner(TaskRunner* runner) { g_currentRunner = runner; }

}  // namespace engine
