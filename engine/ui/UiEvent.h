#pragma once
// A list of listeners bound from code. Invoke walks a copy, so a listener may
// rebind the event (remove all, add one) while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> copy = listeners_;
    for (const auto& f : copy)
      if (f) f(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
