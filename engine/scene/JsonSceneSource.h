#pragma once
// Scenes from "Scenes/<Name>" JSON files: {"objects": [root templates...]}. One root
// is built per step, so an asynchronous load spreads the work over frames and reports
// progress; a last step applies fields and resolves references, which may cross roots
// ("/UIRoot/Camera" names the root UIRoot). A root with an error is left out (logged)
// and the rest of the scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class JsonSceneSource final : public SceneSource {
 public:
  explicit JsonSceneSource(std::shared_ptr<const Prefab> scene);
  ~JsonSceneSource() override;

  // The source for "Scenes/<name>", or nullptr (logged) when there is no such scene.
  static std::unique_ptr<JsonSceneSource> Open(std::string_view sceneName);

  int StepCount() const override;
  void RunStep(int step, Scene& staging) override;

 private:
  struct Build;
  std::shared_ptr<const Prefab> scene_;
  std::unique_ptr<Build> build_;
};

// A build-list entry that loads "Scenes/<name>".
SceneEntry JsonScene(std::string name);

}  // namespace engine
