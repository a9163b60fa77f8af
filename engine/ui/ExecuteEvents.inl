#pragma once
#include "engine/scene/GameObject.h"

namespace engine::ExecuteEvents {

namespace detail {
inline bool HandlerLive(const Component* c) {
  const Behaviour* b = c->AsBehaviour();
  return !b || b->isActiveAndEnabled();
}
}  // namespace detail

template <class H>
bool HasHandler(const GameObject& g) {
  for (const auto& c : g.components())
    if (dynamic_cast<H*>(c.get()) && detail::HandlerLive(c.get())) return true;
  return false;
}

template <class H>
GameObject* GetEventHandler(GameObject* start) {
  for (GameObject* g = start; g; g = g->parent())
    if (HasHandler<H>(*g)) return g;
  return nullptr;
}

template <class H, class F>
bool Execute(GameObject* target, F&& f) {
  if (!target) return false;
  bool any = false;
  // Handlers may add components; index, and re-check the bound each step.
  const auto& comps = target->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (auto* h = dynamic_cast<H*>(c); h && detail::HandlerLive(c)) {
      any = true;
      Ref<Component> guard(c);
      f(*h);
      if (!guard) break;
    }
  }
  return any;
}

}  // namespace engine::ExecuteEvents
