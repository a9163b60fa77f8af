#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() { NoteChangeIfWatched(); }

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

namespace {
// Counts changes of activity (SetActive, re-parenting), so a walk that knows whether
// its object is active can tell when an enable step changed that under it.
uint64_t g_activityChanges = 0;
}  // namespace

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ++g_activityChanges;
  NoteChangeIfWatched();
  if (live_) RefreshEnabledTree();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  NoteChangeIfWatched();
  c->gameObject_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (ref.AsBehaviour()) CountBehaviours(1);
  if (!live_) return;
  if (auto* b = ref.AsBehaviour()) {
    b->awoken_ = true;
    if (b->HasStep(kStepAwake)) b->Awake();
    b->SetEnabled(b->enabled_);  // runs the enable step when the object is active
  }
}

Component& GameObject::AddComponentRaw(std::unique_ptr<Component> c, uint32_t steps) {
  if (auto* b = c->AsBehaviour()) b->steps_ = steps;
  Component& ref = *c;
  Attach(std::move(c));
  return ref;
}

void GameObject::MarkLiveTree(bool live) {
  live_ = live;
  for (auto& ch : children_) ch->MarkLiveTree(live);
}

void GameObject::AwakeTree() {
  // Indexes, not iterators: Awake may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = components_[i]->AsBehaviour();
    if (!b || b->awoken_) continue;
    b->awoken_ = true;
    if (b->HasStep(kStepAwake)) b->Awake();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeTree();
}

void GameObject::Wake() {
  MarkLiveTree(true);
  AwakeTree();
  RefreshEnabledTree();
}

void GameObject::CountBehaviours(ptrdiff_t delta) {
  for (GameObject* g = this; g; g = g->parent_) g->behavioursBelow_ += static_cast<size_t>(delta);
}

void GameObject::RefreshEnabledTree() {
  if (behavioursBelow_ != 0) RefreshEnabledTree(!parent_ || parent_->activeInHierarchy());
}

void GameObject::RefreshEnabledTree(bool parentActive) {
  if (behavioursBelow_ == 0) return;
  // Whether this object is active is worked out once, not once a behaviour by walking
  // up; an enable step that activates or moves something makes it be asked again.
  uint64_t changes = g_activityChanges;
  bool active = parentActive && activeSelf_;
  auto current = [&] {
    if (g_activityChanges != changes) {
      changes = g_activityChanges;
      active = activeInHierarchy();
    }
    return active;
  };
  // Indexes, not iterators: a step may add components or children.
  size_t own = 0;
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = components_[i]->AsBehaviour()) {
      ++own;
      b->Notify(current());
    }
  if (own == behavioursBelow_) return;  // none below: the children need not be visited
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshEnabledTree(current());
}

ChildList* GameObject::Owner() const {
  if (parent_) return &parent_->children_;
  return scene_ ? &scene_->roots_ : nullptr;
}

std::unique_ptr<GameObject> GameObject::Release() {
  ChildList* owner = Owner();
  if (!owner) return nullptr;
  ++g_activityChanges;
  NoteChangeIfWatched();
  if (parent_) parent_->CountBehaviours(-static_cast<ptrdiff_t>(behavioursBelow_));
  std::unique_ptr<GameObject> self = owner->Remove(*this);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) return;  // would make a cycle
  // A detached object has no owner to move from (use AddChild), and a part of a
  // detached tree has no scene whose root it could become.
  if (!parent_ && !scene_) return;
  Scene* fromScene = newParent ? nullptr : scene();
  if (!newParent && !fromScene) return;
  if (worldPositionStays) transform_->world();  // the pose that stays, cached before the move
  // Before the move: the old parents decide whether the steps were enabled.
  const bool wasActive = live_ && activeInHierarchy();
  std::unique_ptr<GameObject> self = Release();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.PushBack(std::move(self));
    newParent->CountBehaviours(static_cast<ptrdiff_t>(behavioursBelow_));
  } else {
    scene_ = fromScene;
    fromScene->roots_.PushBack(std::move(self));
  }
  if (worldPositionStays) transform_->KeepWorldPose();
  else transform_->MarkStale();
  const bool parentLive = parent_ ? parent_->live_ : (scene_ && scene_->isLive());
  if (parentLive && !live_) {
    Wake();
  } else if (!parentLive && live_) {
    // Under a dormant tree, which may be dropped without a destroy: its steps stop
    // (no list keeps a pointer to it) until the tree is attached.
    MarkLiveTree(false);
    RefreshEnabledTree();
  } else if (live_ && wasActive != activeInHierarchy()) {
    RefreshEnabledTree();
  }
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  GameObject& ref = *child;
  ++g_activityChanges;
  NoteChangeIfWatched();
  ref.NoteChangeIfWatched();
  const Vec3 worldPos = child->transform_->position();
  child->parent_ = this;
  child->scene_ = nullptr;
  child->transform_->MarkStale();
  children_.PushBack(std::move(child));
  CountBehaviours(static_cast<ptrdiff_t>(ref.behavioursBelow_));
  if (worldPositionStays) ref.transform_->SetPosition(worldPos);
  if (live_) {
    if (!ref.live_) ref.Wake();
    else ref.RefreshEnabledTree();
  }
  return ref;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled != enabled_) gameObject().NoteChangeIfWatched();
  enabled_ = enabled;
  Notify(gameObject().activeInHierarchy());
}

void Behaviour::Notify(bool objectActive) {
  const bool want = gameObject().live_ && awoken_ && enabled_ && objectActive;
  if (want == notifiedEnabled_) return;
  notifiedEnabled_ = want;
  if (steps_ == 0) return;  // no step of its own: nothing to list, start or call
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  if (want) {
    engine->OnBehaviourEnabled(*this);
    if (HasStep(kStepOnEnable)) OnEnable();
  } else {
    engine->OnBehaviourDisabled(*this);
    if (HasStep(kStepOnDisable)) OnDisable();
  }
}

}  // namespace engine
