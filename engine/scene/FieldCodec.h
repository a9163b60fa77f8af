#pragma once
// How component fields are read from template JSON and written back (for Clone).
// FieldCodec<T> is the extension point: a module with a value type of its own
// specialises it in namespace engine:
//
//   template <> struct FieldCodec<Rect> {
//     static void Read(const Json& j, Rect& out, ReadContext& ctx);
//     static Json Write(const Rect& v, WriteContext& ctx);
//   };
//
// Built in: bool, integers, float, double, std::string, Vec2, Vec3, Color, registered
// enums and structs, std::vector and std::array of any of these, Ref<GameObject>,
// Ref<C> for any component C (Transform included), and std::shared_ptr<A> for asset
// types A (the value is a resource path).
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Vec.h"
#include "engine/scene/JsonFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/base/Object.h"
#include "engine/scene/TemplateError.h"

namespace engine {

class ComponentRegistry;

// Where a value is being read, for messages, and how object paths resolve.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual const ComponentRegistry& registry() const = 0;
  // The object a reference value names; nullptr for JSON null. Fails when unresolved.
  virtual GameObject* ResolveObject(const Json& value) = 0;

  // Throws a TemplateError: "<file>: <object>: field '<field>' of <Type>: <message>".
  [[noreturn]] void Fail(std::string_view message) const;
  // Logs the same text as an error and lets the build go on (missing assets).
  void Report(std::string_view message) const;
  std::string Where() const;

  // Marks the part of a field being read ("keys", then "[2]", then "time").
  class FieldScope {
   public:
    FieldScope(ReadContext& ctx, std::string_view name);
    FieldScope(ReadContext& ctx, size_t index);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    ReadContext& ctx_;
    size_t restore_;
  };

 protected:
  std::string file_;       // "Prefab/Game/Cannon.json"
  std::string object_;     // "/Cannon/Gun"
  std::string component_;  // "MoveAlong", empty outside components
  std::string field_;      // "keys[2].time", empty outside fields
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual const ComponentRegistry& registry() const = 0;
  // The JSON that names `target` (null for nullptr).
  virtual Json WriteObjectRef(const GameObject* target) = 0;
};

// Out-of-line halves of the codecs for registered structs and enums.
void ReadRegisteredStruct(const Json& j, void* value, std::type_index type, ReadContext& ctx);
Json WriteRegisteredStruct(const void* value, std::type_index type, WriteContext& ctx);
int64_t ReadRegisteredEnum(const Json& j, std::type_index type, ReadContext& ctx);
Json WriteRegisteredEnum(int64_t value, std::type_index type, WriteContext& ctx);
// The registered name of a component type, for messages ("Transform" for Transform).
std::string ComponentTypeName(const ReadContext& ctx, std::type_index type);
// The text of a reference value, for messages.
std::string RefText(const Json& j);

// The default codec serves registered enums and structs.
template <class T, class Enable = void>
struct FieldCodec {
  static_assert(std::is_enum_v<T> || std::is_class_v<T>, "no FieldCodec for this field type");
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) out = static_cast<T>(ReadRegisteredEnum(j, typeid(T), ctx));
    else ReadRegisteredStruct(j, &out, typeid(T), ctx);
  }
  static Json Write(const T& v, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) return WriteRegisteredEnum(static_cast<int64_t>(v), typeid(T), ctx);
    else return WriteRegisteredStruct(&v, typeid(T), ctx);
  }
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
  }
  static Json Write(bool v, WriteContext&) { return v; }
};

// Integers: a JSON integer (or a float with an integral value) within the type's range.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) OutOfRange(ctx);
        out = static_cast<T>(u);
        return;
      }
      const int64_t v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) OutOfRange(ctx);
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
          OutOfRange(ctx);
      }
      out = static_cast<T>(v);
      return;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (d == static_cast<double>(static_cast<int64_t>(d)) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())) {
        out = static_cast<T>(d);
        return;
      }
    }
    ctx.Fail("expected an integer");
  }
  static Json Write(T v, WriteContext&) { return v; }

 private:
  [[noreturn]] static void OutOfRange(ReadContext& ctx) {
    ctx.Fail("integer out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ")");
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    out = static_cast<T>(j.get<double>());
  }
  static Json Write(T v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

// [x, y]
template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, ReadContext& ctx);
  static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

// [x, y, z]; [x, y] leaves z at 0.
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, ReadContext& ctx);
  static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

// "RRGGBBAA" (or "RRGGBB", opaque) hexadecimal text, or [r, g, b, a] floats 0..1.
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, ReadContext& ctx);
  static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class X, class A>
struct FieldCodec<std::vector<X, A>> {
  static void Read(const Json& j, std::vector<X, A>& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    std::vector<X, A> v(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::FieldScope at(ctx, i);
      FieldCodec<X>::Read(j[i], v[i], ctx);
    }
    out = std::move(v);
  }
  static Json Write(const std::vector<X, A>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& x : v) a.push_back(FieldCodec<X>::Write(x, ctx));
    return a;
  }
};

template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
  static void Read(const Json& j, std::array<X, N>& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) {
      ReadContext::FieldScope at(ctx, i);
      FieldCodec<X>::Read(j[i], out[i], ctx);
    }
  }
  static Json Write(const std::array<X, N>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& x : v) a.push_back(FieldCodec<X>::Write(x, ctx));
    return a;
  }
};

// An object path relative to the object holding the field ("Gun", "../Rail", "/Tip").
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const Json& j, Ref<GameObject>& out, ReadContext& ctx) { out = ctx.ResolveObject(j); }
  static Json Write(const Ref<GameObject>& v, WriteContext& ctx) { return ctx.WriteObjectRef(v.Get()); }
};

// An object path; the field links the first component of type C on that object.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const Json& j, Ref<C>& out, ReadContext& ctx) {
    GameObject* g = ctx.ResolveObject(j);
    if (!g) {
      out = nullptr;
      return;
    }
    C* c = g->GetComponent<C>();
    if (!c) ctx.Fail("object '" + RefText(j) + "' has no " + ComponentTypeName(ctx, typeid(C)));
    out = c;
  }
  static Json Write(const Ref<C>& v, WriteContext& ctx) {
    const C* c = v.Get();
    return ctx.WriteObjectRef(c ? &c->gameObject() : nullptr);
  }
};

// A resource path, loaded through Assets (cached). A missing asset is reported and
// leaves the field empty: the object is still built.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Read(const Json& j, std::shared_ptr<A>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset path");
    const std::string path = j.get<std::string>();
    if (auto problem = Assets::PathProblem(path)) ctx.Fail(*problem);
    out = Assets::Load<A>(path);
    if (!out) ctx.Report(Assets::Find(path) ? "asset '" + path + "' is not of the field's type" : "asset '" + path + "' not found");
  }
  static Json Write(const std::shared_ptr<A>& v, WriteContext&) {
    // Assets made in code have no path and cannot be named.
    if (!v || v->assetPath().empty()) return nullptr;
    return v->assetPath();
  }
};

}  // namespace engine
