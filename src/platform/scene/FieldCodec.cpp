/*
 * Turns JSON values into field values, reports errors with their place in the file, and maps
 * originals to their clones. Readers return false through Fail, which records the message, so a
 * caller can just pass the result up. References are the exception to reading at once: they are
 * queued in the LoadContext and resolved when its `deferred` functions run.
 */
#include "platform/scene/FieldCodec.h"

#include <cstdlib>

namespace pv {

GameObject* CloneMap::Map(const GameObject* o) const {
  if (!o) return nullptr;
  auto it = objects.find(o);
  return it == objects.end() ? const_cast<GameObject*>(o) : it->second;
}

Transform* CloneMap::Map(const Transform* t) const {
  if (!t) return nullptr;
  return Map(t->gameObject)->transform;
}

Component* CloneMap::Map(const Component* c) const {
  if (!c) return nullptr;
  // An object outside the copied tree keeps its component; inside it, a missing copy must give
  // null, or the clone would point back into the original.
  if (!objects.contains(c->gameObject)) return const_cast<Component*>(c);
  auto it = components.find(c);
  return it == components.end() ? nullptr : it->second;
}

// Builds from the root down: steps "objects", 2 and "name" below "$" give "$.objects[2].name".
std::string JsonWhere::Spell() const {
  if (!parent) return key;
  std::string s = parent->Spell();
  if (key) return s + "." + key;
  return s + "[" + std::to_string(index) + "]";
}

bool LoadContext::Fail(const std::string& jsonPath, const std::string& message) {
  if (error.empty()) error = file + ": " + jsonPath + ": " + message;
  return false;
}

namespace detail {

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, size_t& got,
                FieldContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    return ctx.Fail(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                         : "expected an array of " + std::to_string(minCount) + " to " +
                                               std::to_string(maxCount) + " numbers");
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (ToReal(j[i], out[i])) continue;
    // The element's path is spelled out for the message only: scenes hold thousands of these.
    FieldContext at = ctx.At("[" + std::to_string(i) + "]");
    // ToReal has already refused this element, so ReadReal fails again and picks the message.
    // Elements before it are already written to `out`.
    return ReadReal(j[i], out[i], at);
  }
  got = j.size();
  return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // For "#ff8000" the pairs at 1, 3 and 5 give 255, 128 and 0, so the colour is about (1, 0.502,
    // 0) with alpha 1.
    auto byte = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
    out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  size_t got = 0;
  if (!ReadFloats(j, f, 3, 4, got, ctx)) return false;
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, FieldContext& ctx) {
  float f[4] = {0, 0, 0, 1};
  size_t got = 0;
  if (!ReadFloats(j, f, 3, 4, got, ctx)) return false;
  if (got == 3) {
    out = math::Euler(f[0], f[1], f[2]);
  } else {
    // The file has w last, the constructor takes it first. Any length is accepted and normalised,
    // so [0, 0, 0, 2] becomes the identity, but near zero there is no direction to keep.
    Quaternion q(f[3], f[0], f[1], f[2]);
    if (glm::length(q) < 1e-6f) return ctx.Fail("expected a non-zero quaternion");
    out = glm::normalize(q);
  }
  return true;
}

bool ReadReference(const nlohmann::json& j, FieldContext& ctx,
                   std::function<bool(GameObject*, FieldContext&)> assign, std::function<void()> clear) {
  if (j.is_null()) {
    clear();
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a path to an object, or null");
  std::string path = j.get<std::string>();
  LoadContext& load = ctx.load;
  std::string where = ctx.Path();  // the resolution comes after this context is gone
  // `load` is captured by reference, and so is the field inside the codec's `assign`: both must
  // stay in place until this has run. True from ReadReference means only that the path was queued.
  load.deferred.push_back([&load, path, where, assign = std::move(assign)]() {
    FieldContext fc{load, where, nullptr, nullptr};
    GameObject* o = load.resolvePath ? load.resolvePath(path) : nullptr;
    if (!o) return fc.Fail("reference \"" + path + "\" does not resolve");
    return assign(o, fc);
  });
  return true;
}

}  // namespace detail
}  // namespace pv
