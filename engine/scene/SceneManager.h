#pragma once
// The build's scene list and scene loading. A scene source fills a staging scene in
// steps (one step per frame when loading asynchronously); when the last step is done
// the old active scene is destroyed (objects made persistent stay) and the new one
// goes live: Awake, then enable steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int StepCount() const = 0;
  // Builds part of the scene into `staging` (its objects stay dormant until activation).
  virtual void RunStep(int step, Scene& staging) = 0;
};

// A scene made by one function: handy for tests and code-built scenes.
class FunctionSceneSource final : public SceneSource {
 public:
  explicit FunctionSceneSource(std::function<void(Scene&)> build) : build_(std::move(build)) {}
  int StepCount() const override { return 1; }
  void RunStep(int, Scene& staging) override { build_(staging); }

 private:
  std::function<void(Scene&)> build_;
};

struct SceneEntry {
  std::string name;
  std::function<std::unique_ptr<SceneSource>()> makeSource;
};

// Progress of an asynchronous load: 0 at the start, 1 once the scene is live.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // The scene list: index i is build index i.
  void SetBuildList(std::vector<SceneEntry> scenes);
  int sceneCount() const { return static_cast<int>(build_.size()); }

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // Loads at once. Returns false (and logs) for an index outside the list. The old
  // scene is destroyed before this returns, so a behaviour of that scene must use
  // LoadSceneAsync instead: this call would free the caller under its own feet.
  bool LoadScene(int buildIndex);
  // Starts a load that runs one step per frame; a later load replaces it, and the
  // replaced operation ends as done and failed. Returns nullptr (and logs) for an index outside the list.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  bool isLoading() const { return pending_ != nullptr; }

  // Moves a root object (or the root of the given object) into the persistent scene.
  void DontDestroyOnLoad(GameObject& object);

  // Called once per frame by the engine.
  void Tick();
  void DestroyAllScenes();

 private:
  struct PendingLoad {
    int buildIndex;
    std::unique_ptr<SceneSource> source;
    std::unique_ptr<Scene> staging;
    int nextStep = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  void Activate(std::unique_ptr<Scene> scene);
  // A load replaced by a newer one ends as failed.
  void AbandonPending();

  std::vector<SceneEntry> build_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<PendingLoad> pending_;
};

}  // namespace engine
