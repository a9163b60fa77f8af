#pragma once
// A scene: the roots of one loaded level of objects. The engine keeps the active
// scene and one persistent scene for objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLive() const { return live_; }

  // A new root object; live at once when the scene is.
  GameObject& CreateObject(std::string name);
  // Takes ownership of a detached object as a root (waking it when the scene is live).
  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  const ChildList& roots() const { return roots_; }

  // Calls f on every object of the scene, parents before children.
  void ForEachObject(const std::function<void(GameObject&)>& f) const;
  void DestroyAll();

 private:
  friend class GameObject;
  friend class SceneManager;
  void GoLive();

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  ChildList roots_;
};

}  // namespace engine
