#pragma once
// The component registry: which component types templates may name, and which of
// their fields are read from (and written to) template JSON. Registration is explicit
// (each module has a Register...Components(ComponentRegistry&) function called at
// start-up), since static initialisers in static libraries are dropped by the linker.
//
//   registry.Add<MoveAlong>("MoveAlong").Field("speed", &MoveAlong::speed).Field("target", &MoveAlong::target);
//   registry.Struct<AnimKey>("AnimKey").Field("time", &AnimKey::time);
//   registry.Enum<CannonType>("CannonType", {{"Fixed", CannonType::Fixed}, {"Turn", CannonType::Turn}});
//   registry.Add<PageView>("PageView").Method("MoveLeft", &PageView::MoveLeft);
//
// Methods registered with a component may be called from templates (PersistentCall.h);
// nothing else is reachable by name.
// Registering the same name for the same type again is harmless (fields are
// replaced), so tests and tools may register freely. Transform is built in: every
// object's "transform" entry. Components are created through AddComponentRaw with
// their detected lifecycle steps, exactly like AddComponent<T>.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(const Json&, void* owner, ReadContext&)> read;
  std::function<Json(const void* owner, WriteContext&)> write;
};

// A component method templates may call, with no argument or one.
struct MethodInfo {
  using Call = std::function<void(Component&)>;
  std::string name;
  bool takesArgument = false;
  // Reads the template's argument (null for none) once, when the template is built,
  // into the call that runs the method on a component of the type.
  std::function<Call(const Json& argument, ReadContext&)> bind;
};

// A registered component or struct type.
class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type, bool component)
      : name_(std::move(name)), type_(type), component_(component) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  bool isComponent() const { return component_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  void SetField(FieldInfo field);  // adds, or replaces the field of that name
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const MethodInfo* FindMethod(std::string_view name) const;
  void SetMethod(MethodInfo method);  // adds, or replaces the method of that name

  // Components only: adds a new default-made component to `object`.
  std::function<Component&(GameObject&)> create;
  // Components only: the first component of this type on `object`, or nullptr.
  std::function<Component*(const GameObject&)> find;
  // Components only: the address fields are read at (the T inside the Component).
  std::function<void*(Component&)> self;

 private:
  std::string name_;
  std::type_index type_;
  bool component_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A data member of T (or of one of its bases).
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
    info_.SetField({std::move(name),
                    [member](const Json& j, void* owner, ReadContext& ctx) {
                      FieldCodec<M>::Read(j, static_cast<T*>(owner)->*member, ctx);
                    },
                    [member](const void* owner, WriteContext& ctx) {
                      return FieldCodec<M>::Write(static_cast<const T*>(owner)->*member, ctx);
                    }});
    return *this;
  }

  // A value reached through accessors: get(const T&) -> V, set(T&, V).
  template <class V, class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    info_.SetField({std::move(name),
                    [set](const Json& j, void* owner, ReadContext& ctx) {
                      V v{};
                      FieldCodec<V>::Read(j, v, ctx);
                      set(*static_cast<T*>(owner), std::move(v));
                    },
                    [get](const void* owner, WriteContext& ctx) {
                      return FieldCodec<V>::Write(get(*static_cast<const T*>(owner)), ctx);
                    }});
    return *this;
  }

  // A method templates may call: `void M()`, or `void M(A)` whose argument is read as a
  // field of type A is (a number, a name, a path ...).
  template <class R, class C>
  TypeBuilder& Method(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the registered type");
    static_assert(std::is_base_of_v<Component, T>, "methods are called on components");
    info_.SetMethod({std::move(name), false, [method](const Json&, ReadContext&) -> MethodInfo::Call {
                       return [method](Component& c) { (static_cast<T&>(c).*method)(); };
                     }});
    return *this;
  }
  template <class R, class C, class A>
  TypeBuilder& Method(std::string name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the registered type");
    static_assert(std::is_base_of_v<Component, T>, "methods are called on components");
    using V = std::remove_cv_t<std::remove_reference_t<A>>;
    info_.SetMethod({std::move(name), true, [method](const Json& j, ReadContext& ctx) -> MethodInfo::Call {
                       V value{};
                       FieldCodec<V>::Read(j, value, ctx);
                       return [method, value](Component& c) { (static_cast<T&>(c).*method)(value); };
                     }});
    return *this;
  }

  const TypeInfo& info() const { return info_; }

 private:
  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  template <class T>
  TypeBuilder<T> Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Add registers components; use Struct for plain data");
    static_assert(!std::is_same_v<T, Transform>, "Transform is built in");
    TypeInfo& info = AddType(std::move(name), typeid(T), true);
    info.create = [](GameObject& g) -> Component& {
      uint32_t steps = 0;
      if constexpr (std::is_base_of_v<Behaviour, T>) steps = Behaviour::template StepsOf<T>();
      return g.AddComponentRaw(std::make_unique<T>(), steps);
    };
    info.find = [](const GameObject& g) -> Component* { return g.GetComponent<T>(); };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return TypeBuilder<T>(info);
  }

  template <class T>
  TypeBuilder<T> Struct(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "structs read from templates need a default constructor");
    return TypeBuilder<T>(AddType(std::move(name), typeid(T), false));
  }

  template <class E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo info{std::move(name), {}};
    for (const auto& [n, v] : values) info.values.emplace_back(n, static_cast<int64_t>(v));
    AddEnum(typeid(E), std::move(info));
  }

  // Component types by the name templates use.
  const TypeInfo* FindComponent(std::string_view name) const;
  // Components and structs by C++ type.
  const TypeInfo* FindType(std::type_index type) const;
  const EnumInfo* FindEnum(std::type_index type) const;

 private:
  TypeInfo& AddType(std::string name, std::type_index type, bool component);
  void AddEnum(std::type_index type, EnumInfo info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> componentsByName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

// The registry templates are built with.
ComponentRegistry& Components();

}  // namespace engine
