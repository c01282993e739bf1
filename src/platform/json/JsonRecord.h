#pragma once
// Plain records read and written by field name.
//
// A record lists its fields once, in the order they are written:
//
//   struct Sample {
//     Vector3 position;
//     float timeDelta = 0;
//     template <class V> void Fields(V& v) { v("position", position); v("timeDelta", timeDelta); }
//   };
//   std::string text = RecordToJson(sample);           // {"position":{"x":..},"timeDelta":0.02}
//   Status s = RecordFromJson(text, sample);           // overwrites the fields present
//
// Field types: bool, integers (JSON integers; an integral float is accepted), enums (as their
// integer), float (written so that it reads back to the same 32-bit value), double, std::string,
// Vector3 {x,y,z}, Quaternion {x,y,z,w}, std::vector of any of these, and nested records.
//
// Reading: a key that is missing, or null, leaves the field as it is; keys the record does not
// have are ignored; a present key of the wrong type, or a number out of the field's range, fails
// the whole read and leaves the record untouched.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"

namespace pv {

namespace json_detail {
struct ProbeVisitor {
  template <class T>
  void operator()(const char*, T&) {}
};
template <class T>
concept Record = requires(T& t, ProbeVisitor& v) {
  t.Fields(v);
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
nlohmann::ordered_json Write(const T& value);

class Writer {
 public:
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    object[name] = Write(value);
  }
};

template <class T>
nlohmann::ordered_json Write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return JsonFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["x"] = JsonFloat(value.x);
    o["y"] = JsonFloat(value.y);
    o["z"] = JsonFloat(value.z);
    if constexpr (std::is_same_v<T, glm::quat>) o["w"] = JsonFloat(value.w);
    return o;
  } else if constexpr (IsVector<T>::value) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& e : value) a.push_back(Write(e));
    return a;
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    Writer w;
    // Fields() only reads through the writer.
    const_cast<T&>(value).Fields(w);
    return std::move(w.object);
  }
}

template <class T>
bool Read(const nlohmann::json& j, T& out, const std::string& path, std::string& error);

class Reader {
 public:
  Reader(const nlohmann::json& object, std::string path, std::string& error)
      : object(object), path(std::move(path)), error(error) {}
  template <class T>
  void operator()(const char* name, T& field) {
    if (!error.empty()) return;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    Read(*it, field, path.empty() ? std::string(name) : path + "." + name, error);
  }

 private:
  const nlohmann::json& object;
  std::string path;
  std::string& error;
};

inline bool Fail(std::string& error, const std::string& path, const char* what) {
  error = "\"" + path + "\": " + what;
  return false;
}

template <class I>
bool ReadInteger(const nlohmann::json& j, I& out, const std::string& path, std::string& error) {
  using L = std::numeric_limits<I>;
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(L::max())) return Fail(error, path, "integer out of range");
    out = static_cast<I>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
        return Fail(error, path, "integer out of range");
    } else {
      if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max()))
        return Fail(error, path, "integer out of range");
    }
    out = static_cast<I>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The upper bound is max + 1, a power of two and exact as a double; max itself rounds up to it
    // for 64-bit types, and converting that would overflow.
    if (!(d >= static_cast<double>(L::min()) && d < std::ldexp(1.0, L::digits)) || d != std::trunc(d))
      return Fail(error, path, "not an integer in range");
    out = static_cast<I>(d);
    return true;
  }
  return Fail(error, path, "expected an integer");
}

inline bool ReadFloatField(const nlohmann::json& j, float& out, const std::string& path, std::string& error) {
  if (!j.is_number()) return Fail(error, path, "expected a number");
  if (!JsonToFloat(j, out)) return Fail(error, path, "number out of float range");
  return true;
}

template <class T>
bool Read(const nlohmann::json& j, T& out, const std::string& path, std::string& error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Fail(error, path, "expected true or false");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> v{};
    if (!ReadInteger(j, v, path, error)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, out, path, error);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloatField(j, out, path, error);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!j.is_number()) return Fail(error, path, "expected a number");
    out = j.get<double>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Fail(error, path, "expected a string");
    out = j.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>) {
    if (!j.is_object()) return Fail(error, path, "expected an object");
    const char* names[] = {"x", "y", "z", "w"};
    float* parts[] = {&out.x, &out.y, &out.z, nullptr};
    if constexpr (std::is_same_v<T, glm::quat>) parts[3] = &out.w;
    for (int i = 0; i < 4 && parts[i]; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end() || it->is_null()) continue;
      if (!ReadFloatField(*it, *parts[i], path + "." + names[i], error)) return false;
    }
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Fail(error, path, "expected an array");
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type item{};
      if (!j[i].is_null() && !Read(j[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    if (!j.is_object()) return Fail(error, path, "expected an object");
    Reader r(j, path, error);
    out.Fields(r);
    return error.empty();
  }
}
}  // namespace json_detail

// The record as a JSON object with its fields in declaration order.
template <class R>
nlohmann::ordered_json RecordToJsonValue(const R& record) {
  return json_detail::Write(record);
}
// The record as compact JSON text.
template <class R>
std::string RecordToJson(const R& record, int indent = -1) {
  return JsonDump(json_detail::Write(record), indent);
}

// Overwrites the fields of `record` whose keys `object` holds. On failure the record is unchanged.
template <class R>
Status RecordFromJsonValue(const nlohmann::json& object, R& record) {
  if (!object.is_object()) return Error("not a JSON object");
  R copy = record;
  std::string error;
  json_detail::Reader reader(object, "", error);
  copy.Fields(reader);
  if (!error.empty()) return Error(error);
  record = std::move(copy);
  return {};
}

// Parses outside text with the limits and overwrites the fields it holds.
template <class R>
Status RecordFromJson(std::string_view text, R& record, const JsonLimits& limits = {}) {
  Result<nlohmann::json> parsed = JsonParseObject(text, limits);
  if (!parsed) return Error(parsed.error());
  return RecordFromJsonValue(*parsed, record);
}

}  // namespace pv
