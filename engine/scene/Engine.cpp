/*
 * Drives one engine frame and the lifecycle of behaviours. Enabling a behaviour puts it on the
 * update lists for the steps it overrides and queues its Start; Step then walks those lists
 * between the stages in a fixed order. Destruction requested through Destroy is queued and carried
 * out at the end of the frame, so code running earlier in the frame can still touch the object.
 * Lists and queues may change while they are walked, which is why removal leaves holes and the
 * loops go by index.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Engines nest: the newest becomes current and keeps the one before it. They must be destroyed in
// reverse order of creation, or the destructor would bring back an engine that is already gone.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  SetCurrentTaskRunner(&tasks_);
}

Engine::~Engine() {
  // Tasks stop while the scenes still exist, and the previous engine is restored last, so code run
  // by the teardown still finds this one through Current().
  tasks_.StopAll();
  scenes_.DestroyAllScenes();
  g_current = previous_;
  SetCurrentTaskRunner(previous_ ? &previous_->tasks_ : nullptr);
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Step(float dt, bool draw) {
  inFrame_ = true;
  clock_.Advance(dt);
  tasks_.BeginFrame(clock_.frameCount());
  scenes_.Tick();
  RunStage(StageSlot::Input);
  RunPendingStarts();
  RunList(kFixed);
  RunStage(StageSlot::Physics);
  RunPendingStarts();  // what FixedUpdate and trigger events switched on updates this frame
  RunList(kUpdate);
  tasks_.Tick(clock_.deltaTime(), clock_.unscaledDeltaTime());
  RunList(kLate);
  // Without drawing, the frame is otherwise complete: starts, updates and destruction still
  // happen.
  if (draw) RunStage(StageSlot::Render);
  DestroyPending();
  inFrame_ = false;
}

void Engine::RunStage(StageSlot slot) {
  if (FrameStage* s = stages_[static_cast<size_t>(slot)]) s->RunStage();
}

void Engine::OnBehaviourEnabled(Behaviour& b) {
  if (b.HasStep(kStepUpdate)) AddToList(kUpdate, b);
  if (b.HasStep(kStepLateUpdate)) AddToList(kLate, b);
  if (b.HasStep(kStepFixedUpdate)) AddToList(kFixed, b);
  // startQueued_ keeps a behaviour that is switched off and on again before its Start from being
  // queued twice.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
  }
}

void Engine::OnBehaviourDisabled(Behaviour& b) {
  RemoveFromList(kUpdate, b);
  RemoveFromList(kLate, b);
  RemoveFromList(kFixed, b);
}

void Engine::AddToList(List list, Behaviour& b) {
  if (b.listSlot_[list] >= 0) return;
  b.listSlot_[list] = static_cast<int>(lists_[list].size());
  lists_[list].push_back(&b);
}

void Engine::RemoveFromList(List list, Behaviour& b) {
  const int slot = b.listSlot_[list];
  if (slot < 0) return;
  // The hole keeps every other behaviour's slot valid and lets a walk in progress go on without
  // skipping or repeating one.
  lists_[list][static_cast<size_t>(slot)] = nullptr;  // compacted after the walk
  b.listSlot_[list] = -1;
  listDirty_[list] = true;
}

// Closes the holes and keeps the order: [A, null, C] becomes [A, C], with C's slot going from 2 to
// 1.
void Engine::Compact(List list) {
  auto& v = lists_[list];
  size_t out = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[i]->listSlot_[list] = static_cast<int>(out);
    v[out++] = v[i];
  }
  v.resize(out);
  listDirty_[list] = false;
}

void Engine::RunList(List list) {
  auto& v = lists_[list];
  // Behaviours enabled during the walk get their first call next frame.
  const size_t count = v.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = v[i];
    // A behaviour first enabled during Update is already on the late list this frame, but is
    // passed over here until its Start has run.
    if (!b || !b->started_) continue;
    switch (list) {
      case kUpdate: b->Update(); break;
      case kLate: b->LateUpdate(); break;
      case kFixed: b->FixedUpdate(); break;
    }
  }
  if (listDirty_[list]) Compact(list);
}

// No answer unless both are on the update list. Holes do not disturb the comparison, since
// compaction preserves order.
std::optional<bool> Engine::UpdatesBefore(const Behaviour& a, const Behaviour& b) const {
  const int slotA = a.listSlot_[kUpdate], slotB = b.listSlot_[kUpdate];
  if (slotA < 0 || slotB < 0) return std::nullopt;
  return slotA < slotB;
}

size_t Engine::updateCount() const {
  return static_cast<size_t>(std::count_if(lists_[kUpdate].begin(), lists_[kUpdate].end(), [](auto* b) { return b != nullptr; }));
}

void Engine::RunPendingStarts() {
  // Start may enable further behaviours; those start in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].Get();
    if (!b) continue;
    // Cleared before the checks, so a behaviour disabled while waiting can be queued again when it
    // is next enabled.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    // Set before the call, so that disabling and enabling itself inside Start does not queue a
    // second one.
    b->started_ = true;
    if (b->HasStep(kStepStart)) b->Start();
  }
  pendingStart_.clear();
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  object.NoteChangeIfWatched();  // a pending object is no longer drawn
  pendingDestroy_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    log::Warning("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  pendingComponentDestroy_.emplace_back(&component);
}

void Engine::DestroyComponentNow(Component& c) {
  // Taken first because the erase below frees the component; neither c nor b may be used after it.
  GameObject& g = c.gameObject();
  g.NoteChangeIfWatched();
  if (auto* b = c.AsBehaviour()) {
    g.CountBehaviours(-1);
    b->enabled_ = false;
    b->SetEnabled(false);
    if (b->awoken_ && b->HasStep(kStepOnDestroy)) b->OnDestroy();
  }
  auto& comps = g.components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }), comps.end());
}

namespace {
void RunOnDestroy(GameObject& g) {
  for (size_t i = 0; i < g.children().size(); ++i) RunOnDestroy(*g.children()[i]);
  for (const auto& c : g.components())
    if (auto* b = c->AsBehaviour(); b && b->HasStep(kStepOnDestroy)) b->OnDestroy();
}
}  // namespace

// Does not wait for the end of the frame. An object that was never live is freed without any
// lifecycle steps; a live one gets them while its subtree is still whole.
void Engine::DestroyImmediate(GameObject& object) {
  const bool wasLive = object.live_;
  object.destroyPending_ = true;
  if (wasLive) {
    object.MarkLiveTree(false);
    object.RefreshEnabledTree();  // disable steps, top-down
    RunOnDestroy(object);         // children first
  }
  std::unique_ptr<GameObject> owned = object.Release();
  owned.reset();
}

void Engine::DestroyPending() {
  // OnDisable and OnDestroy may ask for more destruction: it happens in this pass too.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    // The size is read again each time round, so requests added during the loop are reached before
    // the clear. The outer loop picks up components queued while objects were being destroyed.
    for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i)
      if (Component* c = pendingComponentDestroy_[i].Get()) DestroyComponentNow(*c);
    pendingComponentDestroy_.clear();
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
      if (GameObject* g = pendingDestroy_[i].Get()) DestroyImmediate(*g);
    pendingDestroy_.clear();
  }
}

void Engine::ForEachLiveObject(const std::function<void(GameObject&)>& f) {
  scenes_.persistentScene().ForEachObject(f);
  scenes_.activeScene().ForEachObject(f);
}

namespace {
template <class F>
void ForEachActiveBehaviour(Engine& e, StepBit step, F&& f) {
  // Targets are gathered before any handler runs, since a handler may create or destroy objects
  // and upset the walk over the scenes.
  std::vector<Ref<Behaviour>> targets;
  e.ForEachLiveObject([&](GameObject& g) {
    for (const auto& c : g.components())
      if (auto* b = c->AsBehaviour(); b && b->isActiveAndEnabled() && b->HasStep(step))
        targets.emplace_back(b);
  });
  for (auto& t : targets)
    if (Behaviour* b = t.Get()) f(*b);
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
  ForEachActiveBehaviour(*this, kStepOnApplicationPause, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
  ForEachActiveBehaviour(*this, kStepOnApplicationFocus, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
  ForEachActiveBehaviour(*this, kStepOnApplicationQuit, [](Behaviour& b) { b.OnApplicationQuit(); });
}

namespace Time {
// These forward to the current engine's clock, so each throws std::logic_error when no engine
// exists.
void SetStepsPerLoop(int n) { Engine::Current().clock().SetStepsPerLoop(n); }
float deltaTime() { return Engine::Current().clock().deltaTime(); }
float unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
double time() { return Engine::Current().clock().time(); }
double unscaledTime() { return Engine::Current().clock().unscaledTime(); }
float timeScale() { return Engine::Current().clock().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
int64_t frameCount() { return Engine::Current().clock().frameCount(); }
}  // namespace Time

}  // namespace engine
