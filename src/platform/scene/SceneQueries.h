#pragma once
// Queries over every loaded scene.
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace pv {

namespace scene_detail {
// Whether a component is a T. dynamic_cast compares class names up the hierarchy each time; a
// search over a whole map asks this of thousands of components of a few dozen types, so the
// answer is kept per dynamic type.
template <class T>
bool IsA(const Component& c) {
  thread_local std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(c);
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
  return it->second;
}
}  // namespace scene_detail

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  // The order of SceneManager::ForEachObject: the loaded scenes, then the kept objects; parents
  // before children.
  auto visit = [&](auto& self, const GameObject& o) -> void {
    if (!includeInactive && !o.activeInHierarchy) return;
    for (const auto& c : o.components) {
      if (c->IsDestroyed() || !scene_detail::IsA<T>(*c)) continue;
      T* t = dynamic_cast<T*>(c.get());
      if (includeInactive || t->IsEnabled()) out.push_back(t);
    }
    for (const auto& child : o.children) self(self, *child);
  };
  SceneManager& sm = SceneManager::Get();
  for (const Scene* s : sm.LoadedScenes())
    for (const auto& root : s->Roots()) visit(visit, *root);
  for (const auto& root : sm.KeepScene()->Roots()) visit(visit, *root);
  return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace pv
