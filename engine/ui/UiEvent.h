#pragma once
// A list of listeners bound from code. A listener may rebind the event while it runs
// (remove all, add one): Invoke calls the listeners that were bound when it began.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener f) { listeners_.push_back(std::make_shared<Listener>(std::move(f))); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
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

}  // namespace engine
