#pragma once
// How a registered component field is read from scene JSON and copied by Instantiate.
// Supported: bool, integers, floats, strings, enums (number or registered name), Vector2/3/4,
// Quaternion ([x,y,z] Euler degrees or [x,y,z,w]), Color ([r,g,b(,a)] or "#rrggbb(aa)"), layer
// masks (a list of layer names or numbers),
// references (Ref to a GameObject, a Transform or a component: a path string or null), and
// std::vector of any of these.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace pv {

// Maps originals to copies during Instantiate.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  // Copied components only: one that was not copied (destroyed, unregistered) has no entry.
  std::unordered_map<const Component*, Component*> components;
  GameObject* Map(const GameObject* o) const;
  Transform* Map(const Transform* t) const;
  // The copy of a component of the copied tree (null when it was not copied); the original when
  // it lies outside the tree.
  Component* Map(const Component* c) const;
};

// State of one file being read: where errors point and the references still to resolve.
struct LoadContext {
  std::string file;
  std::string error;  // the first error, "file: $.path: message"
  // Resolves a path of names to an object of the file being read, or null.
  std::function<GameObject*(const std::string&)> resolvePath;
  std::vector<std::function<bool()>> deferred;
  bool Fail(const std::string& jsonPath, const std::string& message);
};

// A place in the file as a chain of steps from "$" (a key, or an index where `key` is null),
// spelled out only for a message.
struct JsonWhere {
  const JsonWhere* parent = nullptr;
  const char* key = "$";
  size_t index = 0;
  JsonWhere At(const char* k) const { return {this, k}; }
  JsonWhere At(size_t i) const { return {this, nullptr, i}; }
  std::string Spell() const;
};

// Where a value sits in the file. A context below another keeps only its own step (".position",
// "[2]") and spells the whole path out for a message, so reading a value that is fine builds no
// path. A context lives no longer than the one it was made from.
struct FieldContext {
  LoadContext& load;
  std::string path;  // the JSON path of the value; below `parent` or `where`, the step from there
  const FieldContext* parent = nullptr;
  const JsonWhere* where = nullptr;
  std::string Path() const { return parent ? parent->Path() + path : where ? where->Spell() + path : path; }
  bool Fail(const std::string& message) { return load.Fail(Path(), message); }
  FieldContext At(std::string suffix) const { return {load, std::move(suffix), this, nullptr}; }
};

template <class F, class Enable = void>
struct FieldCodec;

namespace detail {
// An integer that fits I exactly; anything else (a fraction, a number too large) is refused.
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out, FieldContext& ctx) {
  using L = std::numeric_limits<I>;
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(L::max())) return ctx.Fail("integer out of range");
    out = static_cast<I>(v);
    return true;
  }
  if (!j.is_number_integer()) return ctx.Fail("expected an integer");
  auto v = j.get<int64_t>();
  if constexpr (std::is_signed_v<I>) {
    if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
      return ctx.Fail("integer out of range");
  } else {
    if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max()))
      return ctx.Fail("integer out of range");
  }
  out = static_cast<I>(v);
  return true;
}
// A finite number that F holds without overflowing to infinity; false leaves `out` as it was.
template <class F>
bool ToReal(const nlohmann::json& j, F& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max())) return false;
  out = static_cast<F>(v);
  return true;
}
template <class F>
bool ReadReal(const nlohmann::json& j, F& out, FieldContext& ctx) {
  if (ToReal(j, out)) return true;
  return ctx.Fail(j.is_number() ? "number out of range" : "expected a number");
}
bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, size_t& got,
                FieldContext& ctx);
bool ReadColor(const nlohmann::json& j, Color& out, FieldContext& ctx);
bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, FieldContext& ctx);
// Defers the resolution of a reference; `assign` gets the object, which is never null.
bool ReadReference(const nlohmann::json& j, FieldContext& ctx,
                   std::function<bool(GameObject*, FieldContext&)> assign, std::function<void()> clear);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static void Copy(const bool& s, bool& d, const CloneMap&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static bool Read(const nlohmann::json& j, F& out, FieldContext& ctx) {
    if constexpr (std::is_integral_v<F>)
      return detail::ReadInteger(j, out, ctx);
    else
      return detail::ReadReal(j, out, ctx);
  }
  static void Copy(const F& s, F& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
  }
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
  static bool Read(const nlohmann::json& j, F& out, FieldContext& ctx) {
    std::underlying_type_t<F> v{};
    if (!detail::ReadInteger(j, v, ctx)) return false;
    out = static_cast<F>(v);
    return true;
  }
  static void Copy(const F& s, F& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<LayerMask> {
  static bool Read(const nlohmann::json& j, LayerMask& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of layers");
    uint32_t bits = 0;
    for (const nlohmann::json& l : j) {
      int layer = -1;
      if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
      if (l.is_number_unsigned() && l.get<uint64_t>() < static_cast<uint64_t>(Layers::COUNT))
        layer = static_cast<int>(l.get<uint64_t>());
      if (layer < 0) return ctx.Fail("unknown layer");
      bits |= 1u << layer;
    }
    out = LayerMask(bits);
    return true;
  }
  static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
};

template <int N>
struct VectorCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(const nlohmann::json& j, V& out, FieldContext& ctx) {
    float f[N];
    size_t got = 0;
    if (!detail::ReadFloats(j, f, N, N, got, ctx)) return false;
    for (int i = 0; i < N; ++i) out[i] = f[i];
    return true;
  }
  static void Copy(const V& s, V& d, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector2> : VectorCodec<2> {};
template <>
struct FieldCodec<Vector3> : VectorCodec<3> {};
template <>
struct FieldCodec<Vector4> : VectorCodec<4> {};

template <>
struct FieldCodec<Quaternion> {
  static bool Read(const nlohmann::json& j, Quaternion& out, FieldContext& ctx) {
    return detail::ReadQuaternion(j, out, ctx);
  }
  static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    return detail::ReadColor(j, out, ctx);
  }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
    return detail::ReadReference(
        j, ctx,
        [&out](GameObject* o, FieldContext& c) {
          if constexpr (std::is_same_v<T, GameObject>) {
            out = o;
          } else if constexpr (std::is_same_v<T, Transform>) {
            out = o->transform;
          } else {
            out = o->GetComponent<T>();
            if (!out) return c.Fail("the referenced object \"" + o->name + "\" has no such component");
          }
          return true;
        },
        [&out] { out = nullptr; });
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>)
      d = m.Map(s.Get());
    else
      d = static_cast<T*>(m.Map(static_cast<const Component*>(s.Get())));
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static bool Read(const nlohmann::json& j, std::vector<E>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldContext sub = ctx.At("[" + std::to_string(i) + "]");
      if (!FieldCodec<E>::Read(j[i], out[i], sub)) return false;
    }
    return true;
  }
  static void Copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(s[i], d[i], m);
  }
};

}  // namespace pv
