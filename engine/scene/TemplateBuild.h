#pragma once
// Builds the objects of one template file in two passes. The first makes the objects,
// their components (default values) and nested templates (complete, each in its own
// build); the second applies the file's fields and overrides, when every object a
// reference may name exists. Used by Template.cpp and JsonSceneSource.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"

namespace engine {

// What the paths of one file resolve against.
struct TemplateScope {
  GameObject* root = nullptr;                               // a template: "/" is its root
  const std::vector<GameObject*>* sceneRoots = nullptr;     // a scene: "/Name" picks a root (null: one that failed)
  const std::vector<const GameObject*>* externals = nullptr;  // a copy: objects outside it
};

class TemplateBuild {
 public:
  // `including` lists the template files being built around this one (cycle check).
  TemplateBuild(const ComponentRegistry& registry, std::string file, std::vector<std::string>& including);
  ~TemplateBuild();
  TemplateBuild(const TemplateBuild&) = delete;
  TemplateBuild& operator=(const TemplateBuild&) = delete;

  // First pass over one object node and its subtree, at most kMaxTemplateDepth levels
  // deep. Throws TemplateError.
  std::unique_ptr<GameObject> BuildObjects(const Json& node, const std::string& parentPath = "");
  // Second pass over everything BuildObjects made so far. Throws TemplateError.
  void ApplyFields(const TemplateScope& scope);

 private:
  class Context;
  struct Pending;
  std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& parentPath, const Json*& children,
                                          std::string& path);
  std::unique_ptr<GameObject> BuildInstance(const Json& node, const std::string& parentPath);
  void ReadTransform(const Json& j, Transform& t, const std::string& path);
  void ReadComponents(const Json& list, GameObject& object, const std::string& path);
  void ReadOverrides(const Json& overrides, GameObject& instance, const std::string& instancePath);
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const;

  const ComponentRegistry& registry_;
  std::string file_;
  std::vector<std::string>& including_;
  std::vector<Pending> pending_;
};

// A whole template file in one go: both passes, "/" being the new root.
std::unique_ptr<GameObject> BuildTemplate(const ComponentRegistry& registry, const Json& node, const std::string& file,
                                          std::vector<std::string>& including,
                                          const std::vector<const GameObject*>* externals = nullptr);

}  // namespace engine
