#pragma once
// The engine: the frame loop, the scenes, the task runner and the clock. One engine
// is current at a time (tests make their own); Step(dt) runs exactly one frame, so
// nothing depends on the wall clock.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/time/Time.h"

namespace engine {

// A piece of the frame that another module provides (input, physics, drawing).
class FrameStage {
 public:
  virtual ~FrameStage() = default;
  virtual void RunStage() = 0;
};

enum class StageSlot { Input, Physics, Render, Count };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  static Engine* CurrentOrNull();

  // Runs one frame of `dt` seconds of unscaled time; without `draw` the Render slot is
  // skipped (a step the run loop catches up with, drawn by the step after it).
  void Step(float dt, bool draw = true);

  SceneManager& scenes() { return scenes_; }
  TaskRunner& tasks() { return tasks_; }
  FrameClock& clock() { return clock_; }

  // Not owned; the provider outlives the engine or clears its slot.
  void SetStage(StageSlot slot, FrameStage* stage) { stages_[static_cast<size_t>(slot)] = stage; }

  // Destruction at the end of the current frame (or of the next one, between frames).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);

  // Application moments, sent to every active behaviour that has the step.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Every active (or, with includeInactive, every live) behaviour of type T.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  void ForEachLiveObject(const std::function<void(GameObject&)>& f);

  bool inFrame() const { return inFrame_; }
  size_t updateCount() const;  // behaviours with an Update step, for diagnostics
  // Whether a's Update runs before b's in a frame: they run in the order they were
  // enabled. None while either is not enabled or has no Update step.
  std::optional<bool> UpdatesBefore(const Behaviour& a, const Behaviour& b) const;

 private:
  friend class GameObject;
  friend class Behaviour;
  enum List { kUpdate = 0, kLate = 1, kFixed = 2 };

  void OnBehaviourEnabled(Behaviour& b);
  void OnBehaviourDisabled(Behaviour& b);
  void AddToList(List list, Behaviour& b);
  void RemoveFromList(List list, Behaviour& b);
  void RunList(List list);
  void Compact(List list);
  void RunPendingStarts();
  void DestroyPending();
  void DestroyComponentNow(Component& c);
  void RunStage(StageSlot slot);

  FrameClock clock_;
  TaskRunner tasks_;
  SceneManager scenes_;
  std::array<FrameStage*, static_cast<size_t>(StageSlot::Count)> stages_{};
  std::array<std::vector<Behaviour*>, 3> lists_;
  std::array<bool, 3> listDirty_{};
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLiveObject([&](GameObject& g) {
    if (g.isDestroyPending()) return;
    if (!includeInactive && !g.activeInHierarchy()) return;
    g.GetComponents(out);
  });
  return out;
}

// Shorthands for the current engine.
inline TaskRunner& Tasks() { return Engine::Current().tasks(); }
inline SceneManager& Scenes() { return Engine::Current().scenes(); }
inline void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().scenes().DontDestroyOnLoad(object); }
// A new root object in the active scene.
inline GameObject& CreateGameObject(std::string name) {
  return Engine::Current().scenes().activeScene().CreateObject(std::move(name));
}

}  // namespace engine
