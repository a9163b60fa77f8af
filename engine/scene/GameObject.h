#pragma once
// A scene object: a name, an active flag, a Transform, components and children.
// A parent owns its children; a Scene owns the roots. Objects made with
// CreateDetached are dormant (no lifecycle steps) until attached to a live parent or
// a scene, which is how templates are built before they run.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Part of a loaded scene (its steps run) rather than a dormant template.
  bool isLive() const { return live_; }
  bool isDestroyPending() const { return destroyPending_; }
  Scene* scene() const;

  // Watched objects (the UI's: a canvas keeps what it drew while none of its objects
  // changes) count every change to them in one run-wide counter: their transform's
  // local values, their activity, their place in the tree, their components being
  // added, enabled, disabled or destroyed, and their own destruction. Components with
  // state of their own (a graphic's colour) call NoteWatchedChange themselves.
  void Watch() { watched_ = true; }
  bool watched() const { return watched_; }
  static uint64_t WatchedChanges() { return watchedChanges_; }
  static void NoteWatchedChange() { ++watchedChanges_; }

  GameObject* parent() const { return parent_; }
  const ChildList& children() const { return children_; }
  // Moves this object (and ownership of it) under newParent, or to the root of its
  // scene when newParent is null. Attaching a dormant object to a live one wakes it.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Takes ownership of a detached object as the last child.
  GameObject& AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.steps_ = Behaviour::template StepsOf<T>();
    Attach(std::move(c));
    return ref;
  }
  // Takes a component made elsewhere (the template registry); `steps` as StepsOf<T>.
  Component& AddComponentRaw(std::unique_ptr<Component> c, uint32_t steps);

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return transform_;
    } else if constexpr (std::is_final_v<T>) {
      // A final class is known by its exact type: no walk up the class tree. The first
      // component is the Transform.
      for (size_t i = 1; i < components_.size(); ++i) {
        const Component& held = *components_[i];
        if (SameType(typeid(held), typeid(T))) return static_cast<T*>(components_[i].get());
      }
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (const auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  // type_info's == compares the names with strcmp whenever the two are not the same
  // object, which is almost every time a search passes another component: names that
  // differ in their first two characters (their length, or the namespace's) are told
  // apart without it.
  static bool SameType(const std::type_info& a, const std::type_info& b) {
    const char *x = a.name(), *y = b.name();
    if (x == y) return true;
    return x[0] == y[0] && x[0] != '\0' && x[1] == y[1] && a == b;
  }

  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Behaviour;
  friend class SceneManager;
  friend class ChildList;

  void Attach(std::unique_ptr<Component> c);
  void Wake();                 // Awake over the subtree, then enable steps
  void AwakeTree();
  void RefreshEnabledTree();   // enable/disable steps to match the current state
  // The same with whether the parent is active in the hierarchy already known.
  void RefreshEnabledTree(bool parentActive);
  void MarkLiveTree(bool live);
  void CountBehaviours(ptrdiff_t delta);  // on this object and every one above
  std::unique_ptr<GameObject> Release();  // from parent or scene
  ChildList* Owner() const;                // the list that holds this object, if any

  void NoteChangeIfWatched() const {
    if (watched_) ++watchedChanges_;
  }

  static inline uint64_t watchedChanges_ = 0;
  std::string name_;
  bool watched_ = false;
  bool activeSelf_ = true;
  bool live_ = false;
  bool destroyPending_ = false;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Component>> components_;
  ChildList children_;
  size_t slot_ = 0;  // where the owner's list keeps this object
  // Behaviours on this object and below it: enabling a tree skips the parts with none.
  size_t behavioursBelow_ = 0;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace engine
