#pragma once
// Queries over every loaded scene.
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace pv {

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  SceneManager::Get().ForEachObject(includeInactive, [&](GameObject& o) {
    for (T* t : o.GetComponents<T>())
      if (includeInactive || t->IsEnabled()) out.push_back(t);
  });
  return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace pv
