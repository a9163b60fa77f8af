/*
 * Makes objects from a loaded prefab or from an existing object and hangs them in the scene. Both
 * routes end in BuildTemplate: a prefab hands over its parsed JSON, while a clone first writes the
 * original as the same kind of JSON tree, with a list of outside objects for references that leave
 * it. Attach then puts the finished subtree under a parent or among the active scene's roots.
 */
#include "engine/scene/Template.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateBuild.h"

namespace engine {
namespace {

// Names objects for a copy: objects inside the copied subtree by child indices from
// its root, objects outside it by their place in `externals`.
class CopyWriter final : public WriteContext {
 public:
  CopyWriter(const ComponentRegistry& registry, const GameObject& root) : registry_(registry), root_(root) {}
  const ComponentRegistry& registry() const override { return registry_; }

  // Climbs from the target towards the copied root, noting the child index at each level, then
  // writes the indices in reverse. The second child of the root's first child is noted as 1, 0 and
  // written {"node": [0, 1]}; the root itself gives an empty array. Indices stay exact where
  // siblings share a name.
  Json WriteObjectRef(const GameObject* target) override {
    if (!target) return nullptr;
    std::vector<size_t> indices;
    for (const GameObject* g = target; g; g = g->parent()) {
      if (g == &root_) {
        Json node = Json::array();
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) node.push_back(*it);
        return Json{{"node", std::move(node)}};
      }
      if (!g->parent()) break;
      const auto& siblings = g->parent()->children();
      for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == g) indices.push_back(i);
    }
    // The climb ended without meeting the copied root, so the target lies outside. An object
    // referred to twice is listed twice, each reference with its own index.
    externals.push_back(target);
    return Json{{"external", externals.size() - 1}};
  }

  // Children are written in their present order, which the indices in "node" references rely on.
  // The path serves only the error message.
  Json WriteObject(const GameObject& g, const std::string& path) {
    Json node = Json::object();
    node["name"] = g.name();
    if (!g.activeSelf()) node["active"] = false;
    const Transform& t = g.transform();
    node["transform"] = {{"position", FieldCodec<Vec3>::Write(t.localPosition(), *this)},
                         {"rotation", t.localRotation()},
                         {"scale", FieldCodec<Vec3>::Write(t.localScale(), *this)}};
    Json components = Json::array();
    for (const auto& c : g.components()) {
      // The transform already went out under its own key, and a new object comes with one.
      if (c.get() == &g.transform()) continue;
      const Component& component = *c;
      const std::type_index type = typeid(component);
      const TypeInfo* info = registry_.FindType(type);
      if (!info || !info->isComponent())
        throw TemplateError("copy of " + root_.name() + ": " + path + ": component type " + type.name() +
                            " is not registered");
      Json entry = Json::object();
      entry["type"] = info->name();
      if (auto* b = c->AsBehaviour(); b && !b->enabled()) entry["enabled"] = false;
      const void* self = info->self(*c);
      for (const auto& f : info->fields()) entry[f.name] = f.write(self, *this);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
    if (!g.children().empty()) {
      Json children = Json::array();
      for (const auto& ch : g.children()) children.push_back(WriteObject(*ch, path + "/" + ch->name()));
      node["children"] = std::move(children);
    }
    return node;
  }

  std::vector<const GameObject*> externals;

 private:
  const ComponentRegistry& registry_;
  const GameObject& root_;
};

GameObject& Attach(std::unique_ptr<GameObject> object, Transform* parent, bool worldPositionStays) {
  if (!parent) return Engine::Current().scenes().activeScene().AddRoot(std::move(object));
  if (worldPositionStays) {
    // The local values hold world values at this point and are converted to the parent's space. A
    // scale of 2 under a parent scale of 4 becomes 0.5; a parent scale of 0 on an axis gives 0
    // there instead of a division by zero.
    Transform& t = object->transform();
    const Vec3 ps = parent->lossyScale();
    const Vec3 s = t.localScale();
    t.SetLocalPosition(parent->InverseTransformPoint(t.localPosition()));
    t.SetLocalRotation(t.localRotation() - parent->rotation());
    t.SetLocalScale({ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0, ps.z != 0 ? s.z / ps.z : 0});
  }
  return parent->gameObject().AddChild(std::move(object));
}

}  // namespace

std::unique_ptr<GameObject> InstantiateDetached(const Prefab& prefab) {
  if (prefab.isScene()) throw TemplateError(prefab.file() + ": a scene file, not a template");
  // Starting the list with this file lets a nested instance of it be caught as including itself.
  std::vector<std::string> including{prefab.file()};
  return BuildTemplate(Components(), prefab.json(), prefab.file(), including);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return Attach(InstantiateDetached(prefab), parent, worldPositionStays);
}

GameObject& Instantiate(std::string_view path, Transform* parent, bool worldPositionStays) {
  if (auto problem = Assets::PathProblem(path))
    throw TemplateError("template '" + std::string(path) + "': " + *problem);
  auto prefab = Assets::Load<Prefab>(path);
  if (!prefab) throw TemplateError("template '" + std::string(path) + "' not found");
  return Instantiate(*prefab, parent, worldPositionStays);
}

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
  CopyWriter writer(Components(), original);
  const Json tree = writer.WriteObject(original, "/" + original.name());
  // Starts empty because the written tree holds no "prefab" nodes.
  std::vector<std::string> including;
  return BuildTemplate(Components(), tree, "copy of " + original.name(), including, &writer.externals);
}

GameObject& Clone(const GameObject& original, Transform* parent, bool worldPositionStays) {
  auto copy = CloneDetached(original);
  // World values are stored as local ones, the form Attach expects when it converts them for a
  // parent; without a parent it leaves them as they are.
  if (worldPositionStays) {
    const Transform& t = original.transform();
    copy->transform().SetLocalPosition(t.position());
    copy->transform().SetLocalRotation(t.rotation());
    copy->transform().SetLocalScale(t.lossyScale());
  }
  return Attach(std::move(copy), parent, worldPositionStays);
}

}  // namespace engine
