#include "engine/scene/JsonSceneSource.h"

namespace engine {

struct JsonSceneSource::Build {};

JsonSceneSource::JsonSceneSource(std::shared_ptr<const Prefab> scene) : scene_(std::move(scene)) {}
JsonSceneSource::~JsonSceneSource() = default;

std::unique_ptr<JsonSceneSource> JsonSceneSource::Open(std::string_view) { return nullptr; }
int JsonSceneSource::StepCount() const { return 0; }
void JsonSceneSource::RunStep(int, Scene&) {}

SceneEntry JsonScene(std::string name) {
  return {name, [name] { return std::unique_ptr<SceneSource>(JsonSceneSource::Open(name)); }};
}

}  // namespace engine
