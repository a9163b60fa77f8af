/*
 * Replaces the active scene with another while a persistent scene lives on beside it. A load
 * builds into a dormant staging scene, at once or one step per Tick, and both ways end in
 * Activate, which destroys the old scene and wakes the new one. At most one asynchronous load is
 * pending, held in pending_.
 */
#include "engine/scene/SceneManager.h"

#include "engine/platform/Log.h"

namespace engine {

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)), active_(std::make_unique<Scene>("Untitled", -1)) {
  persistent_->GoLive();
  active_->GoLive();
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { build_ = std::move(scenes); }

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::Error("Scene {} is not in the build list ({} scenes)", buildIndex, sceneCount());
    return false;
  }
  AbandonPending();
  auto source = build_[static_cast<size_t>(buildIndex)].makeSource();
  auto staging = std::make_unique<Scene>(build_[static_cast<size_t>(buildIndex)].name, buildIndex);
  if (!source) {
    log::Error("Scene {} could not be read", build_[static_cast<size_t>(buildIndex)].name);
    return false;
  }
  for (int i = 0; i < source->StepCount(); ++i) source->RunStep(i, *staging);
  Activate(std::move(staging));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::Error("Scene {} is not in the build list ({} scenes)", buildIndex, sceneCount());
    return nullptr;
  }
  auto p = std::make_unique<PendingLoad>();
  p->buildIndex = buildIndex;
  p->source = build_[static_cast<size_t>(buildIndex)].makeSource();
  p->staging = std::make_unique<Scene>(build_[static_cast<size_t>(buildIndex)].name, buildIndex);
  p->op = std::make_shared<AsyncOperation>();
  auto op = p->op;
  // An unreadable scene gives an operation that is already done and failed; nullptr is kept for a
  // bad index. The load already pending goes on.
  if (!p->source) {
    log::Error("Scene {} could not be read", build_[static_cast<size_t>(buildIndex)].name);
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  AbandonPending();
  pending_ = std::move(p);
  return op;
}

void SceneManager::Tick() {
  if (!pending_) return;
  PendingLoad& p = *pending_;
  const int steps = p.source->StepCount();
  // With 4 steps progress reads 0.225, 0.45, 0.675 and 0.9, and a fifth Tick activates the scene.
  if (p.nextStep < steps) {
    p.source->RunStep(p.nextStep++, *p.staging);
    // Building counts for 90 %; activation brings the last tenth.
    p.op->progress_ = 0.9f * static_cast<float>(p.nextStep) / static_cast<float>(steps);
    return;
  }
  // The reset comes before Activate so that a load started by Awake code becomes the new pending
  // load and is not wiped out here.
  auto op = p.op;
  auto staging = std::move(p.staging);
  pending_.reset();
  Activate(std::move(staging));
  op->progress_ = 1.0f;
  op->done_ = true;
}

void SceneManager::AbandonPending() {
  if (!pending_) return;
  // Done as well as failed, so that whoever waits for it stops waiting.
  pending_->op->failed_ = true;
  pending_->op->done_ = true;
  pending_.reset();
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(scene);
  // active_ already holds the new, still dormant scene, so code run by this destruction sees that
  // one as active.
  old->DestroyAll();
  active_->GoLive();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  Scene* from = root->scene();
  if (!from) return;
  // Ownership moves between the lists directly, not through AddRoot, so a root that is still
  // dormant is not woken here.
  std::unique_ptr<GameObject> owned = from->roots_.Remove(*root);
  owned->scene_ = persistent_.get();
  persistent_->roots_.PushBack(std::move(owned));
}

void SceneManager::DestroyAllScenes() {
  AbandonPending();
  active_->DestroyAll();
  persistent_->DestroyAll();
}

}  // namespace engine
