/*
 * Building runs in two passes: the first creates the objects and components and queues each
 * component's JSON in pending_, the second reads the queued fields once the whole tree exists, so
 * a reference may name an object that comes later in the file. Names, active flags and transforms
 * refer to no other object and are set during the first pass. A nested template goes through both
 * passes in a build of its own before the outer build touches it, and the outer build then lays
 * its overrides on top. Errors are thrown with the file and object path, and the partly built tree
 * is freed as the owning pointers unwind.
 */
#include "engine/scene/TemplateBuild.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "engine/assets/Assets.h"

namespace engine {

// One component whose fields are still to be read. The pointers are borrowed, so the JSON and the
// objects must outlive ApplyFields; handing an object to its parent moves only the owning pointer
// and leaves these addresses valid.
struct TemplateBuild::Pending {
  GameObject* object;  // holds the component; relative paths start here
  Component* component;
  const TypeInfo* type;
  const Json* fields;  // a component entry, or the field object of an override
  std::string path;
};

// Resolves the object references met while fields are read. It keeps a reference to the scope, so
// the TemplateScope must live as long as the context does.
class TemplateBuild::Context final : public ReadContext {
 public:
  Context(const ComponentRegistry& registry, const std::string& file, const TemplateScope& scope)
      : registry_(registry), scope_(scope) {
    file_ = file;
  }
  const ComponentRegistry& registry() const override { return registry_; }

  // Must be called before each component is read: relative paths start at base, and field_ is
  // cleared so that an error is not pinned on a field of the component before.
  void At(GameObject* base, const std::string& path, const std::string& component) {
    base_ = base;
    object_ = path;
    component_ = component;
    field_.clear();
  }

  GameObject* ResolveObject(const Json& value) override {
    if (value.is_null()) return nullptr;
    if (value.is_string()) return ResolvePath(value.get_ref<const std::string&>());
    // The object forms count only when there is a list of externals, which is when a copy is being
    // built; in an ordinary template they fall through to the error.
    if (scope_.externals && value.is_object()) return ResolveCopied(value);
    Fail("expected an object path");
  }

 private:
  // Walks the path one segment at a time. From the object /Menu/Buttons, "../Pages" climbs to Menu
  // and then takes its child Pages.
  GameObject* ResolvePath(const std::string& path) {
    if (path.empty()) Fail("empty object path");
    // A lone "/" passes this check because it can name the template's root; "/A/" and "A//B" do
    // not.
    if (path.find("//") != std::string::npos || (path.size() > 1 && path.back() == '/'))
      Fail("reference '" + path + "' has an empty segment");
    GameObject* at = base_;
    std::string_view rest = path;
    if (rest.front() == '/') {
      rest.remove_prefix(1);
      // With a list of scene roots the first segment picks the root by name, and the first match
      // wins. Without one, "/" is already the template's root, so "/Body" means a child of the
      // root and the root's own name is not written.
      if (scope_.sceneRoots) {
        const std::string_view first = rest.substr(0, rest.find('/'));
        if (first.empty()) Fail("reference '" + path + "' names no root");
        at = nullptr;
        for (GameObject* r : *scope_.sceneRoots)
          if (r && r->name() == first) {
            at = r;
            break;
          }
        if (!at) Fail("reference '" + path + "' not found: the scene has no root '" + std::string(first) + "'");
        // Drops the root's name and the slash after it: "UIRoot/Camera" loses 7 characters and
        // leaves "Camera". For "UIRoot" alone the min keeps the count at 6, and the empty rest
        // returns the root itself.
        rest.remove_prefix(std::min(rest.size(), first.size() + 1));
      } else {
        at = scope_.root;
      }
      if (rest.empty()) return at;
    }
    while (true) {
      const size_t slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      if (part == "..") {
        // The parent test also ends the climb at a scene root, where the scope's root need not be
        // the object reached.
        if (at == scope_.root || !at->parent()) Fail("reference '" + path + "' leaves the template");
        at = at->parent();
      } else if (part != ".") {
        GameObject* next = nullptr;
        // Among siblings of the same name the first in child order is taken.
        for (const auto& ch : at->children())
          if (ch->name() == part) {
            next = ch.get();
            break;
          }
        if (!next) Fail("reference '" + path + "' not found");
        at = next;
      }
      if (slash == std::string_view::npos) return at;
      rest.remove_prefix(slash + 1);
    }
  }

  // The forms a copy writes: {"node": [child indices from the copy's root]} or
  // {"external": index into the objects outside the copy}.
  GameObject* ResolveCopied(const Json& value) {
    // The type is tested before the value is read, and the index before it is used. The cast is
    // needed because the list holds const objects while references are not const.
    if (auto it = value.find("external"); it != value.end() && it->is_number_unsigned() &&
                                          it->get<size_t>() < scope_.externals->size())
      return const_cast<GameObject*>((*scope_.externals)[it->get<size_t>()]);
    // [1, 0] is the first child of the root's second child, and an empty array is the root itself.
    // Indices are used rather than names because siblings may share a name.
    if (auto it = value.find("node"); it != value.end() && it->is_array()) {
      GameObject* at = scope_.root;
      for (const auto& i : *it) {
        if (!i.is_number_unsigned() || i.get<size_t>() >= at->children().size()) Fail("bad copied reference");
        at = at->children()[i.get<size_t>()].get();
      }
      return at;
    }
    Fail("bad copied reference");
  }

  const ComponentRegistry& registry_;
  const TemplateScope& scope_;
  GameObject* base_ = nullptr;
};

namespace {

// Makes a misspelt key an error instead of a setting that is silently ignored. The caller passes
// fail so that the message carries its own path.
void CheckKeys(const Json& node, std::initializer_list<const char*> allowed, const std::string& what,
               const std::function<void(const std::string&)>& fail) {
  for (const auto& [key, v] : node.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) fail("unknown key '" + key + "' in " + what);
  }
}

// Goes downwards only: unlike a reference, an override target has no meaning for ".." or a leading
// "/". An empty path gives the starting object, and a missing child gives null for the caller to
// report.
GameObject* FindRelative(GameObject& from, std::string_view path) {
  GameObject* at = &from;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (const auto& ch : at->children())
      if (ch->name() == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at;
}

}  // namespace

TemplateBuild::TemplateBuild(const ComponentRegistry& registry, std::string file, std::vector<std::string>& including)
    : registry_(registry), file_(std::move(file)), including_(including) {}

// Defined here because destroying the queued entries needs the full Pending type.
TemplateBuild::~TemplateBuild() = default;

// Gives, for example, "Prefab/Game/Cannon.json: /Cannon/Barrel: unknown component type 'X'". An
// empty path, as when the root node itself is at fault, is shown as "/".
void TemplateBuild::Fail(const std::string& path, const std::string& message) const {
  throw TemplateError(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
}

std::unique_ptr<GameObject> TemplateBuild::BuildObjects(const Json& node, const std::string& parentPath) {
  // Depth first with a stack of its own: a file's nesting is its author's to choose, the
  // machine stack is not. Children are taken in order, so objects, their components and
  // the fields applied later come in the same order a walk by recursion gives.
  struct Todo {
    const Json* node;
    GameObject* parent;  // null for the root
    std::string parentPath;
    int depth;
  };
  std::unique_ptr<GameObject> root;
  std::vector<Todo> todo{{&node, nullptr, parentPath, 1}};
  while (!todo.empty()) {
    Todo at = std::move(todo.back());
    todo.pop_back();
    const Json* children = nullptr;
    std::string path;
    auto object = BuildObject(*at.node, at.parentPath, children, path);
    // Taken before the owning pointer is moved away; the children pushed below keep this address
    // as their parent.
    GameObject& made = *object;
    if (at.parent) at.parent->AddChild(std::move(object));
    else root = std::move(object);
    if (!children || children->empty()) continue;
    // The root has depth 1, so an object at level 64 is accepted as long as it has no children.
    if (at.depth >= kMaxTemplateDepth)
      Fail(path, fmt::format("\"children\" nested deeper than {} levels", kMaxTemplateDepth));
    // Pushed in reverse because the last entry is popped first: for [A, B] A comes off first, and
    // its whole subtree is built before B.
    for (auto child = children->rbegin(); child != children->rend(); ++child)
      todo.push_back({&*child, &made, path, at.depth + 1});
  }
  return root;
}

// One object node without its children, which it hands back (null when it has none)
// with its own path.
std::unique_ptr<GameObject> TemplateBuild::BuildObject(const Json& node, const std::string& parentPath,
                                                       const Json*& children, std::string& path) {
  // Cleared first because the instance branch returns early. An instance gets its children from
  // its own template, and its node may not list more.
  children = nullptr;
  if (!node.is_object()) Fail(parentPath, "expected an object, found " + std::string(node.type_name()));
  if (node.contains("prefab")) {
    auto instance = BuildInstance(node, parentPath);
    // Uses the name the instance ended up with, which may come from its template or from this
    // node.
    path = parentPath + "/" + instance->name();
    return instance;
  }
  auto name = node.find("name");
  if (name == node.end() || !name->is_string()) Fail(parentPath, "object without a \"name\" string");
  path = parentPath + "/" + name->get<std::string>();
  CheckKeys(node, {"name", "active", "transform", "components", "children"}, "an object",
            [&](const std::string& m) { Fail(path, m); });

  auto object = GameObject::CreateDetached(name->get<std::string>());
  if (auto a = node.find("active"); a != node.end()) {
    if (!a->is_boolean()) Fail(path, "\"active\" must be true or false");
    object->SetActive(a->get<bool>());
  }
  // Applied at once, whereas ReadComponents only creates the components and leaves their fields
  // for ApplyFields.
  if (auto t = node.find("transform"); t != node.end()) ReadTransform(*t, object->transform(), path);
  if (auto c = node.find("components"); c != node.end()) ReadComponents(*c, *object, path);
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) Fail(path, "\"children\" must be an array");
    children = &*ch;
  }
  return object;
}

std::unique_ptr<GameObject> TemplateBuild::BuildInstance(const Json& node, const std::string& parentPath) {
  CheckKeys(node, {"prefab", "name", "active", "transform", "overrides"}, "a template instance",
            [&](const std::string& m) { Fail(parentPath, m); });
  // The const operator[] requires the key to exist; BuildObject has checked that before calling.
  const Json& ref = node["prefab"];
  if (!ref.is_string()) Fail(parentPath, "\"prefab\" must be a resource path");
  const std::string prefabPath = ref.get<std::string>();
  if (auto problem = Assets::PathProblem(prefabPath)) Fail(parentPath, "template '" + prefabPath + "': " + *problem);
  auto prefab = Assets::Load<Prefab>(prefabPath);
  if (!prefab) {
    Fail(parentPath, Assets::Find(prefabPath) ? "template '" + prefabPath + "' could not be loaded"
                                              : "template '" + prefabPath + "' not found");
  }
  if (prefab->isScene()) Fail(parentPath, "'" + prefabPath + "' is a scene, not a template");
  // The list holds the files whose builds are still under way, so a loop through several templates
  // is caught as well as a direct one. Using a template twice side by side is fine, since its
  // entry is popped after each use.
  if (std::find(including_.begin(), including_.end(), prefab->file()) != including_.end())
    Fail(parentPath, "template '" + prefabPath + "' includes itself");
  // Each template within a template is a build of its own on the machine stack.
  if (including_.size() >= static_cast<size_t>(kMaxTemplateNesting))
    Fail(parentPath, fmt::format("\"prefab\" '{}' nests templates deeper than {} levels", prefabPath,
                                 kMaxTemplateNesting));

  // Popped on the way out, also when the nested build throws: a scene goes on with
  // its next root on the same list.
  struct Including {
    std::vector<std::string>& list;
    ~Including() { list.pop_back(); }
  } including{including_};
  including_.push_back(prefab->file());
  // This applies the nested template's own fields before it returns, with "/" meaning the nested
  // root. Overrides queued later therefore win over them, and the nested JSON is no longer needed
  // once prefab goes out of scope.
  auto instance = BuildTemplate(registry_, prefab->json(), prefab->file(), including_);

  // Renamed before the path is put together, so messages from here on show the new name.
  if (auto n = node.find("name"); n != node.end()) {
    if (!n->is_string()) Fail(parentPath, "\"name\" must be a string");
    instance->SetName(n->get<std::string>());
  }
  const std::string path = parentPath + "/" + instance->name();
  if (auto a = node.find("active"); a != node.end()) {
    if (!a->is_boolean()) Fail(path, "\"active\" must be true or false");
    instance->SetActive(a->get<bool>());
  }
  if (auto t = node.find("transform"); t != node.end()) ReadTransform(*t, instance->transform(), path);
  // Read last, so a "Transform" override with an empty target wins over the "transform" above.
  if (auto o = node.find("overrides"); o != node.end()) ReadOverrides(*o, *instance, path);
  return instance;
}

// Keys given replace the values there; a new object starts at position 0, rotation 0
// and scale 1.
void TemplateBuild::ReadTransform(const Json& j, Transform& t, const std::string& path) {
  // An empty scope is enough, as vectors and numbers hold no object references.
  TemplateScope none;
  Context ctx(registry_, file_, none);
  ctx.At(&t.gameObject(), path, "Transform");
  if (!j.is_object()) ctx.Fail("expected an object");
  for (const auto& [key, v] : j.items()) {
    ReadContext::FieldScope at(ctx, key);
    if (key == "position") {
      Vec3 p;
      FieldCodec<Vec3>::Read(v, p, ctx);
      t.SetLocalPosition(p);
    } else if (key == "rotation") {
      float r = 0;
      FieldCodec<float>::Read(v, r, ctx);
      t.SetLocalRotation(r);
    } else if (key == "scale") {
      Vec3 s;
      FieldCodec<Vec3>::Read(v, s, ctx);
      // [2, 3] becomes (2, 3, 1): a scale without z is neutral along it.
      if (v.size() == 2) s.z = 1;
      t.SetLocalScale(s);
    } else {
      ctx.Fail("unknown field");
    }
  }
}

void TemplateBuild::ReadComponents(const Json& list, GameObject& object, const std::string& path) {
  if (!list.is_array()) Fail(path, "\"components\" must be an array");
  for (const auto& entry : list) {
    if (!entry.is_object()) Fail(path, "a component must be an object");
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) Fail(path, "component without a \"type\" string");
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = registry_.FindComponent(name);
    if (!info) Fail(path, "unknown component type '" + name + "'");
    Component& c = info->create(object);
    // Queued rather than read now, because a field may refer to an object or component that has
    // not been created yet.
    pending_.push_back({&object, &c, info, &entry, path});
  }
}

// Expects target path, then component type, then fields: {"Body/Wheel": {"Transform": {"scale":
// [2, 2]}}}. An empty target is the instance's root.
void TemplateBuild::ReadOverrides(const Json& overrides, GameObject& instance, const std::string& instancePath) {
  if (!overrides.is_object()) Fail(instancePath, "\"overrides\" must be an object");
  for (const auto& [target, byType] : overrides.items()) {
    const std::string path = target.empty() ? instancePath : instancePath + "/" + target;
    GameObject* object = FindRelative(instance, target);
    if (!object) Fail(instancePath, "override target '" + target + "' not found");
    if (!byType.is_object()) Fail(path, "an override must be an object of component types");
    for (const auto& [typeName, fields] : byType.items()) {
      // Transform and GameObject settings are not looked up in the registry and take effect at
      // once; the other types wait for ApplyFields.
      if (typeName == "Transform") {
        ReadTransform(fields, object->transform(), path);
        continue;
      }
      if (typeName == "GameObject") {
        CheckKeys(fields, {"active"}, "a GameObject override", [&](const std::string& m) { Fail(path, m); });
        if (auto a = fields.find("active"); a != fields.end()) {
          if (!a->is_boolean()) Fail(path, "\"active\" must be true or false");
          object->SetActive(a->get<bool>());
        }
        continue;
      }
      const TypeInfo* info = registry_.FindComponent(typeName);
      if (!info) Fail(path, "unknown component type '" + typeName + "'");
      // An override changes a component that is already there and does not add one.
      Component* c = info->find(*object);
      if (!c) Fail(path, "no " + typeName + " to override");
      if (!fields.is_object()) Fail(path, "the override of " + typeName + " must be an object of fields");
      // These go to the outer build's queue, so a reference in an override is resolved in the
      // outer template: relative paths start at the overridden object but may climb out of the
      // instance, and "/" is the outer root.
      pending_.push_back({object, c, info, &fields, path});
    }
  }
}

// Call this after the whole tree is built and joined up, or references to later objects fail.
// Entries are applied in the order they were queued, and fields not mentioned keep their values.
void TemplateBuild::ApplyFields(const TemplateScope& scope) {
  Context ctx(registry_, file_, scope);
  for (const Pending& p : pending_) {
    ctx.At(p.object, p.path, p.type->name());
    void* self = p.type->self(*p.component);
    // nlohmann::json keeps object keys sorted, so fields are read in key order and not in the
    // order of the file; a field's reader must not count on another having run first.
    for (const auto& [key, value] : p.fields->items()) {
      // "type" has already chosen the component. It and "enabled" are handled before the field
      // lookup, so a registered field of either name would not be reached.
      if (key == "type") continue;
      if (key == "enabled") {
        auto* b = p.component->AsBehaviour();
        if (!b) ctx.Fail("\"enabled\" is only for behaviours");
        if (!value.is_boolean()) ctx.Fail("\"enabled\" must be true or false");
        b->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = p.type->FindField(key);
      if (!field) ctx.Fail("unknown field '" + key + "'");
      ReadContext::FieldScope at(ctx, key);
      field->read(value, self, ctx);
    }
  }
  // A later call then applies only what has been queued since.
  pending_.clear();
}

std::unique_ptr<GameObject> BuildTemplate(const ComponentRegistry& registry, const Json& node, const std::string& file,
                                          std::vector<std::string>& including,
                                          const std::vector<const GameObject*>* externals) {
  TemplateBuild build(registry, file, including);
  auto root = build.BuildObjects(node);
  TemplateScope scope;
  // Set only now because the root exists only after the first pass. No scene roots are given here,
  // so absolute paths start at this root.
  scope.root = root.get();
  scope.externals = externals;
  build.ApplyFields(scope);
  return root;
}

}  // namespace engine
