/*
 * Turns template JSON into C++ values and back, using tables of types, fields, methods and enums
 * that are looked up by C++ type, with components also found by name. A struct is read by passing
 * each JSON key to the reader stored for that field, and that reader may come back here for a
 * nested struct or enum. ReadContext carries the path of the value being read, so an error can say
 * where it arose. Reading or writing a struct whose type was not registered first throws.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/math/HexColor.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {

// ---- ReadContext

std::string ReadContext::Where() const {
  // With file a.json, no object name, component Mover and field speed this gives "a.json: /: field
  // 'speed' of Mover: ".
  std::string s = file_ + ": " + (object_.empty() ? "/" : object_) + ": ";
  if (!field_.empty()) s += "field '" + field_ + "' of " + component_ + ": ";
  else if (!component_.empty()) s += component_ + ": ";
  return s;
}

void ReadContext::Fail(std::string_view message) const { throw TemplateError(Where() + std::string(message)); }

void ReadContext::Report(std::string_view message) const { log::Error("{}{}", Where(), message); }

// Appends to the path in the context and remembers its old length, so scopes must end in the
// reverse order of their creation. Nested scopes for keys, index 2 and time build "keys[2].time".
ReadContext::FieldScope::FieldScope(ReadContext& ctx, std::string_view name) : ctx_(ctx), restore_(ctx.field_.size()) {
  if (!ctx.field_.empty()) ctx.field_ += '.';
  ctx.field_ += name;
}

ReadContext::FieldScope::FieldScope(ReadContext& ctx, size_t index) : ctx_(ctx), restore_(ctx.field_.size()) {
  ctx.field_ += fmt::format("[{}]", index);
}

// Also runs while an exception unwinds; Fail has copied the path into its message by then.
ReadContext::FieldScope::~FieldScope() { ctx_.field_.resize(restore_); }

// ---- value codecs

namespace {

// `out` needs room for `max` floats. Elements the array lacks keep the caller's defaults, and a
// false result may leave `out` partly written.
bool ReadFloats(const Json& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, ReadContext& ctx) {
  float v[2];
  if (!ReadFloats(j, v, 2, 2)) ctx.Fail("expected [x, y]");
  out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, ReadContext& ctx) {
  // z is optional: [1, 2] reads as (1, 2, 0).
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 2, 3)) ctx.Fail("expected [x, y, z]");
  out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (auto c = ParseHexColor(j.get_ref<const std::string&>())) {
      out = *c;
      return;
    }
  } else {
    // Three numbers are enough; alpha then stays 1.
    float v[4] = {1, 1, 1, 1};
    if (ReadFloats(j, v, 3, 4)) {
      out = {v[0], v[1], v[2], v[3]};
      return;
    }
  }
  ctx.Fail("expected a colour \"RRGGBBAA\" or [r, g, b, a]");
}

std::string RefText(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

std::string ComponentTypeName(const ReadContext& ctx, std::type_index type) {
  // Transform cannot be added to the registry, so its name has to be supplied here.
  if (type == std::type_index(typeid(Transform))) return "Transform";
  if (const TypeInfo* info = ctx.registry().FindType(type)) return info->name();
  return type.name();
}

// `value` must point to an object of exactly `type`, because the field readers cast it back
// unchecked. Members whose keys are absent keep their present values.
void ReadRegisteredStruct(const Json& j, void* value, std::type_index type, ReadContext& ctx) {
  const TypeInfo* info = ctx.registry().FindType(type);
  if (!info) ctx.Fail(std::string("type ") + type.name() + " is not registered");
  if (!j.is_object()) ctx.Fail("expected an object (" + info->name() + ")");
  for (const auto& [key, v] : j.items()) {
    const FieldInfo* field = info->FindField(key);
    if (!field) ctx.Fail("unknown field '" + key + "' of " + info->name());
    // Opened only after the key is known, so an unknown key is reported against the enclosing
    // path.
    ReadContext::FieldScope at(ctx, key);
    field->read(v, value, ctx);
  }
}

Json WriteRegisteredStruct(const void* value, std::type_index type, WriteContext& ctx) {
  const TypeInfo* info = ctx.registry().FindType(type);
  if (!info) throw TemplateError(std::string("type ") + type.name() + " is not registered");
  Json out = Json::object();
  for (const auto& f : info->fields()) out[f.name] = f.write(value, ctx);
  return out;
}

int64_t ReadRegisteredEnum(const Json& j, std::type_index type, ReadContext& ctx) {
  const EnumInfo* info = ctx.registry().FindEnum(type);
  if (!info) ctx.Fail(std::string("enum ") + type.name() + " is not registered");
  if (j.is_string()) {
    for (const auto& [name, v] : info->values)
      if (name == j.get_ref<const std::string&>()) return v;
  } else if (j.is_number_integer()) {
    // A number is accepted only if it equals a listed value; others fall through to the error that
    // lists the names.
    const int64_t n = j.get<int64_t>();
    for (const auto& [name, v] : info->values)
      if (v == n) return v;
  }
  std::string names;
  for (const auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
  ctx.Fail("expected a " + info->name + " (" + names + ")");
}

Json WriteRegisteredEnum(int64_t value, std::type_index type, WriteContext& ctx) {
  // When two names share a value, the one listed first is written. A value without a name is
  // written as a number.
  if (const EnumInfo* info = ctx.registry().FindEnum(type))
    for (const auto& [name, v] : info->values)
      if (v == value) return name;
  return value;
}

// ---- registry

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

void TypeInfo::SetField(FieldInfo field) {
  // Only components reserve these names; a struct may have a field called "type".
  if (component_ && (field.name == "type" || field.name == "enabled"))
    throw std::logic_error("field name '" + field.name + "' of " + name_ + " is reserved");
  for (auto& f : fields_) {
    if (f.name == field.name) {
      // Replacing in place keeps the field order and avoids a second entry when a type is
      // registered again.
      f = std::move(field);
      return;
    }
  }
  // May move the whole array, so a pointer from FindField must not be kept across further
  // registration.
  fields_.push_back(std::move(field));
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

void TypeInfo::SetMethod(MethodInfo method) {
  for (auto& m : methods_) {
    if (m.name == method.name) {
      m = std::move(method);
      return;
    }
  }
  methods_.push_back(std::move(method));
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

TypeInfo& ComponentRegistry::AddType(std::string name, std::type_index type, bool component) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // Registering again must repeat both the name and the kind; the existing entry then comes back
    // with its fields intact.
    if (it->second->name() != name || it->second->isComponent() != component)
      throw std::logic_error("type '" + name + "' is registered already as '" + it->second->name() + "'");
    return *it->second;
  }
  if (component) {
    if (name == "Transform" || name == "GameObject") throw std::logic_error("component name '" + name + "' is reserved");
    if (componentsByName_.count(name)) throw std::logic_error("component name '" + name + "' is taken by another type");
  }
  // Each TypeInfo is allocated on its own because the maps and the TypeBuilders hold its address,
  // which must survive growth of types_.
  types_.push_back(std::make_unique<TypeInfo>(std::move(name), type, component));
  TypeInfo& info = *types_.back();
  byType_.emplace(type, &info);
  // Uses info.name() since `name` has been moved from. Structs are not entered here, so their
  // names are not checked for clashes.
  if (component) componentsByName_.emplace(info.name(), &info);
  return info;
}

void ComponentRegistry::AddEnum(std::type_index type, EnumInfo info) { enums_[type] = std::move(info); }

const TypeInfo* ComponentRegistry::FindComponent(std::string_view name) const {
  auto it = componentsByName_.find(std::string(name));
  return it == componentsByName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

ComponentRegistry& Components() {
  // Built on the first call, so registration does not depend on the initialisation order of
  // globals.
  static ComponentRegistry registry;
  return registry;
}

}  // namespace engine
