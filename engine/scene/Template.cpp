#include "engine/scene/Template.h"

namespace engine {

std::unique_ptr<GameObject> InstantiateDetached(const Prefab& prefab) {
  throw TemplateError(prefab.file() + ": templates are not built yet");
}

GameObject& Instantiate(const Prefab& prefab, Transform*, bool) {
  throw TemplateError(prefab.file() + ": templates are not built yet");
}

GameObject& Instantiate(std::string_view path, Transform*, bool) {
  throw TemplateError(std::string(path) + ": templates are not built yet");
}

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
  throw TemplateError(original.name() + ": cloning is not built yet");
}

GameObject& Clone(const GameObject& original, Transform*, bool) {
  throw TemplateError(original.name() + ": cloning is not built yet");
}

}  // namespace engine
