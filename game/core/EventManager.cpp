#include "game/core/EventManager.h"

#include <algorithm>
#include <deque>

#include "engine/base/RunWide.h"

std::map<std::string, std::vector<GameEvent>, std::less<>>& EventManager::mEventDic =
    *new std::map<std::string, std::vector<GameEvent>, std::less<>>;
// Every listener goes with the run-wide resets (engine/base/RunWide.h).
[[maybe_unused]] static const bool kEventsReset = engine::EnrolReset(&EventManager::ResetForTests);

namespace {

// One copy buffer per nesting depth of Call, kept between calls so that raising an
// event does not allocate once the buffers have grown. A deque, so that a nested
// call adding a depth does not move the buffers of the calls below it.
std::deque<std::vector<GameEvent>> g_snapshots;
size_t g_depth = 0;

class Snapshot {
 public:
  explicit Snapshot(const std::vector<GameEvent>& list) {
    if (g_snapshots.size() <= g_depth) g_snapshots.emplace_back();
    buffer_ = &g_snapshots[g_depth++];
    buffer_->assign(list.begin(), list.end());
  }
  ~Snapshot() {
    buffer_->clear();
    --g_depth;
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  const std::vector<GameEvent>& events() const { return *buffer_; }

 private:
  std::vector<GameEvent>* buffer_;
};

}  // namespace

void EventManager::Add(std::string_view key, const GameEvent& handler) {
  auto it = mEventDic.find(key);
  if (it == mEventDic.end()) it = mEventDic.emplace(std::string(key), std::vector<GameEvent>{}).first;
  it->second.push_back(handler);
}

void EventManager::Remove(std::string_view key, const GameEvent& handler) {
  auto it = mEventDic.find(key);
  if (it == mEventDic.end()) return;
  auto& list = it->second;
  auto last = std::find(list.rbegin(), list.rend(), handler);
  if (last != list.rend()) list.erase(std::next(last).base());
  if (list.empty()) mEventDic.erase(it);
}

void EventManager::Call(std::string_view key, const std::any& data) {
  auto it = mEventDic.find(key);
  if (it == mEventDic.end() || it->second.empty()) return;
  Snapshot snapshot(it->second);
  for (const GameEvent& handler : snapshot.events()) handler(data);
}

bool EventManager::HasKey(std::string_view key) { return mEventDic.find(key) != mEventDic.end(); }

void EventManager::ResetForTests() { mEventDic.clear(); }
