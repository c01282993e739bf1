/*
 * Keeps one entry per registered name and finds it by name or by C++ type. Slot makes or reuses
 * the entry that a registration then fills, and the lookup maps point into the objects `types`
 * owns. CopyFields looks up the source's type and lets each field copy itself; an unregistered
 * type copies nothing.
 */
#include "platform/scene/ComponentRegistry.h"

namespace pv {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

// Room for every type the game registers (about 150), so registering never grows the tables.
ComponentRegistry::ComponentRegistry() {
  constexpr size_t TYPES = 256;
  types.reserve(TYPES);
  byName.reserve(TYPES);
  byType.reserve(TYPES);
}

ComponentType& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
  // Misses are cached as null too, so a type looked up before its registration would otherwise
  // stay unknown.
  found.clear();
  if (auto it = byName.find(name); it != byName.end()) {
    byType.erase(it->second->type);
    it->second->type = type;
    byType[type] = it->second;
    return *it->second;
  }
  types.push_back(std::make_unique<ComponentType>());
  ComponentType* t = types.back().get();
  t->name = name;
  t->type = type;
  // The key is only a view, so it must look into the entry's own name, not the caller's string.
  byName[t->name] = t;
  byType[type] = t;
  return *t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
  if (auto it = found.find(&type); it != found.end()) return it->second;
  auto it = byType.find(type);
  const ComponentType* t = it == byType.end() ? nullptr : it->second;
  found.emplace(&type, t);
  return t;
}

Component* ComponentRegistry::Add(GameObject& object, const ComponentType& type) const {
  return object.AttachComponent(type.create(), type.callbacks);
}

void ComponentRegistry::CopyFields(const Component& from, Component& to, const CloneMap& map) const {
  const ComponentType* t = Find(typeid(from));
  if (!t) return;
  for (const auto& f : t->fields) f.Copy(from, to, map);
}

}  // namespace pv
