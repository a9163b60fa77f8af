#pragma once
// An event of a widget: the calls its template wrote (PersistentCall, docs/templates.md),
// then the listeners code bound. A listener may rebind the event while it runs (remove
// all, add one): Invoke calls the listeners that were bound when it began. Removing the
// listeners leaves the template's calls.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/PersistentCall.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener f) { listeners_.push_back(std::make_shared<Listener>(std::move(f))); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // From the template; a call takes its fixed argument, not the event's.
  std::vector<PersistentCall> persistentCalls;

  void Invoke(Args... args) const {
    for (const PersistentCall& call : persistentCalls) call.Invoke();
    if (listeners_.empty()) return;
    // The snapshot keeps each listener alive through rebinding; its storage is reused,
    // so an event fired every frame (a scroll view moving) allocates nothing.
    std::vector<std::shared_ptr<Listener>> local;
    std::vector<std::shared_ptr<Listener>>& snap = invoking_ ? local : scratch_;
    snap.assign(listeners_.begin(), listeners_.end());
    const bool outer = !invoking_;
    invoking_ = true;
    for (const auto& f : snap)
      if (*f) (*f)(args...);
    if (outer) {
      invoking_ = false;
      scratch_.clear();
    }
  }

 private:
  std::vector<std::shared_ptr<Listener>> listeners_;
  mutable std::vector<std::shared_ptr<Listener>> scratch_;
  mutable bool invoking_ = false;
};

// In templates an event is its list of calls: "onClick": [{"target": ..., ...}].
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static void Read(const Json& j, UiEvent<Args...>& out, ReadContext& ctx) {
    FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistentCalls, ctx);
  }
  static Json Write(const UiEvent<Args...>& v, WriteContext& ctx) {
    return FieldCodec<std::vector<PersistentCall>>::Write(v.persistentCalls, ctx);
  }
};

}  // namespace engine
