/*
 * Builds a scene from its JSON file in steps, so that loading can be spread out. Open loads and
 * checks the file, and returns null after logging if either fails. RunStep then builds one root
 * object per step, keeping each with its TemplateBuild in the shared Build state. The last step
 * applies the fields and hands the roots to the staging scene, so it must run after the others.
 */
#include "engine/scene/JsonSceneSource.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplateBuild.h"

namespace engine {

struct JsonSceneSource::Build {
  struct Root {
    std::unique_ptr<GameObject> object;
    std::unique_ptr<TemplateBuild> build;
  };
  std::vector<std::string> including;
  std::vector<Root> roots;
};

JsonSceneSource::JsonSceneSource(std::shared_ptr<const Prefab> scene)
    : scene_(std::move(scene)), build_(std::make_unique<Build>()) {
  build_->including.push_back(scene_->file());
}

JsonSceneSource::~JsonSceneSource() = default;

std::unique_ptr<JsonSceneSource> JsonSceneSource::Open(std::string_view sceneName) {
  const std::string path = "Scenes/" + std::string(sceneName);
  auto scene = Assets::Load<Prefab>(path);
  if (!scene) {
    log::Error("Scene '{}': {}.json {}", sceneName, path, Assets::Find(path) ? "could not be loaded" : "not found");
    return nullptr;
  }
  if (!scene->isScene() || !scene->json()["objects"].is_array()) {
    log::Error("{}: a scene file needs an \"objects\" array", scene->file());
    return nullptr;
  }
  return std::make_unique<JsonSceneSource>(std::move(scene));
}

// Three objects give four steps: 0 to 2 build one root each, and 3 links them.
int JsonSceneSource::StepCount() const { return static_cast<int>(scene_->json()["objects"].size()) + 1; }

void JsonSceneSource::RunStep(int step, Scene& staging) {
  const Json& objects = scene_->json()["objects"];
  Build& b = *build_;
  if (step < static_cast<int>(objects.size())) {
    auto build = std::make_unique<TemplateBuild>(Components(), scene_->file(), b.including);
    try {
      auto object = build->BuildObjects(objects[static_cast<size_t>(step)]);
      // Reached only when the build succeeds, so a failed object leaves no gap and later roots sit
      // at lower indexes than in the file.
      b.roots.push_back({std::move(object), std::move(build)});
    } catch (const TemplateError& e) {
      log::Error("{}", e.what());
    }
    return;
  }
  // Every root exists now, so references may cross roots.
  std::vector<GameObject*> all;
  for (auto& r : b.roots) all.push_back(r.object.get());
  TemplateScope scope;
  scope.sceneRoots = &all;
  for (size_t i = 0; i < b.roots.size(); ++i) {
    try {
      b.roots[i].build->ApplyFields(scope);
    } catch (const TemplateError& e) {
      log::Error("{}", e.what());
      // Nulled rather than erased, so all[i] keeps matching b.roots[i].
      all[i] = nullptr;  // the roots after it must not find it
      b.roots[i].object.reset();
    }
  }
  for (auto& r : b.roots)
    if (r.object) staging.AddRoot(std::move(r.object));
  b.roots.clear();
}

SceneEntry JsonScene(std::string name) {
  // The lambda holds its own copy of the name, since it runs after this call returns.
  return {name, [name] { return std::unique_ptr<SceneSource>(JsonSceneSource::Open(name)); }};
}

}  // namespace engine
