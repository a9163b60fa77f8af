/*
 * Turns a JSON call description into a bound function plus a reference to its target, runs it on
 * demand and writes it back as JSON. Reading checks the keys, the target object, the component,
 * the method and the argument in that order, since each lookup needs the result of the one before.
 * The target's component must exist by then, which template building ensures by creating the
 * objects and components of a tree before it reads their fields.
 */
#include "engine/scene/PersistentCall.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// A call that was never read has an empty call_, and invoking an empty std::function would throw,
// so both parts are tested.
void PersistentCall::Invoke() const {
  if (Component* c = target_.Get(); c && call_) call_(*c);
}

namespace {

// The result refers into j and is valid only as long as j is.
const std::string& TextKey(const Json& j, const char* key, ReadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) ctx.Fail(std::string("a call needs \"") + key + "\" as a string");
  return it->get_ref<const std::string&>();
}

std::string MethodNames(const TypeInfo& type) {
  std::string names;
  for (const auto& m : type.methods()) names += (names.empty() ? "" : ", ") + m.name;
  return names.empty() ? "none" : names;
}

}  // namespace

void FieldCodec<PersistentCall>::Read(const Json& j, PersistentCall& out, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(R"(expected a call {"target", "component", "method", "argument"})");
  for (const auto& [key, v] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      ctx.Fail("unknown key '" + key + "' in a call");
  auto target = j.find("target");
  if (target == j.end() || target->is_null()) ctx.Fail(R"(a call needs a "target" object path)");
  GameObject* object = ctx.ResolveObject(*target);
  const std::string& typeName = TextKey(j, "component", ctx);
  const std::string& methodName = TextKey(j, "method", ctx);

  const TypeInfo* type = ctx.registry().FindComponent(typeName);
  if (!type) ctx.Fail("unknown component type '" + typeName + "'");
  Component* component = type->find(*object);
  if (!component) ctx.Fail("object '" + RefText(*target) + "' has no " + typeName);
  const MethodInfo* method = type->FindMethod(methodName);
  if (!method)
    ctx.Fail(typeName + " has no method '" + methodName + "' to call (it has: " + MethodNames(*type) + ")");
  auto argument = j.find("argument");
  const bool given = argument != j.end();
  if (method->takesArgument && !given) ctx.Fail(typeName + "." + methodName + " needs an \"argument\"");
  if (!method->takesArgument && given) ctx.Fail(typeName + "." + methodName + " takes no argument");

  PersistentCall call;
  if (given) {
    ReadContext::FieldScope at(ctx, "argument");
    call.call_ = method->bind(*argument, ctx);
    call.argument_ = *argument;
  } else {
    call.call_ = method->bind(Json(), ctx);
  }
  call.target_ = component;
  call.component_ = typeName;
  call.method_ = methodName;
  // Assigned last, so a call that fails a check leaves out as it was.
  out = std::move(call);
}

Json FieldCodec<PersistentCall>::Write(const PersistentCall& v, WriteContext& ctx) {
  const Component* c = v.target();
  Json out = {{"target", ctx.WriteObjectRef(c ? &c->gameObject() : nullptr)},
              {"component", v.component_},
              {"method", v.method_}};
  // Read rejects this key, even with a null value, for a method without an argument, so it is left
  // out here.
  if (!v.argument_.is_null()) out["argument"] = v.argument_;
  return out;
}

}  // namespace engine
