#include "engine/scene/Scene.h"

#include "engine/scene/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) { return AddRoot(GameObject::CreateDetached(std::move(name))); }

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  object->parent_ = nullptr;
  object->scene_ = this;
  object->transform_->MarkStale();
  roots_.PushBack(std::move(object));
  if (live_ && !ref.live_) ref.Wake();
  return ref;
}

namespace {
// By index so that f may add objects; added objects may or may not be seen.
void Walk(GameObject& g, const std::function<void(GameObject&)>& f) {
  f(g);
  for (size_t i = 0; i < g.children().size(); ++i) Walk(*g.children()[i], f);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& f) const {
  for (size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], f);
}

void Scene::GoLive() {
  live_ = true;
  // Every root is marked live first so that Awake code can find its scene-mates.
  for (auto& r : roots_) r->MarkLiveTree(true);
  // Walk a copy: Awake may move a root out (DontDestroyOnLoad) or destroy one, and the
  // roots that follow must still wake, and the moved one still be enabled. Roots
  // created during Awake wake as they are added.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(roots_.size());
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) g->AwakeTree();
  for (auto& r : roots)
    if (GameObject* g = r.Get()) g->RefreshEnabledTree();
}

void Scene::DestroyAll() {
  while (!roots_.empty()) {
    GameObject& last = *roots_.back();
    if (Engine::HasCurrent()) Engine::Current().DestroyImmediate(last);
    else roots_.Remove(last);
  }
}

}  // namespace engine
