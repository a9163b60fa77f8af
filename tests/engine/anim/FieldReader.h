/*
 * Builds one component from JSON through the registry, so a test can check field reading without a
 * whole template. The type is looked up, the component is created on the given object, and then
 * each JSON entry goes to the reader of the field with that name.
 */
#pragma once
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace engine::test {

// Reads component fields the way the template builder does, without a file.
class FieldReader final : public ReadContext {
 public:
  explicit FieldReader(const ComponentRegistry& r) : registry_(r) { file_ = "test.json"; }
  const ComponentRegistry& registry() const override { return registry_; }
  // References to other objects resolve to null here.
  GameObject* ResolveObject(const Json&) override { return nullptr; }

  Component& Build(GameObject& g, const std::string& type, const Json& fields) {
    const TypeInfo* info = registry_.FindComponent(type);
    // An unregistered type throws before anything is created; an unknown field throws later, when
    // the component already exists and may be partly filled.
    if (!info) throw std::runtime_error("unregistered " + type);
    component_ = type;
    Component& c = info->create(g);
    for (const auto& [name, value] : fields.items()) {
      const FieldInfo* f = info->FindField(name);
      if (!f) throw std::runtime_error("no field " + name);
      ReadContext::FieldScope at(*this, name);
      f->read(value, info->self(c), *this);
    }
    return c;
  }

 private:
  const ComponentRegistry& registry_;
};

}  // namespace engine::test
