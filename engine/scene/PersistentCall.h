#pragma once
// A call written in a template instead of bound from code: an object path, a component
// type on that object and a method registered with that type, with a fixed argument
// when the method takes one:
//
//   {"target": "../Pages", "component": "PageView", "method": "MoveLeft", "argument": true}
//
// Everything is checked when the template is built: an object, component or method that
// is not there, or an argument the method cannot take, is a TemplateError naming the
// file, the object path and the field. Events templates may bind (UiEvent) keep a list
// of these beside the listeners code adds. A copy (Clone) calls into the copy when the
// target was inside the copied tree.
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class PersistentCall {
 public:
  // Runs the method; nothing once the target has been destroyed.
  void Invoke() const;

  Component* target() const { return target_.Get(); }
  const std::string& component() const { return component_; }
  const std::string& method() const { return method_; }

 private:
  friend struct FieldCodec<PersistentCall>;
  Ref<Component> target_;
  std::string component_;
  std::string method_;
  Json argument_;  // null for none; kept to write the call back
  std::function<void(Component&)> call_;
};

template <>
struct FieldCodec<PersistentCall> {
  static void Read(const Json& j, PersistentCall& out, ReadContext& ctx);
  static Json Write(const PersistentCall& v, WriteContext& ctx);
};

}  // namespace engine
