/*
 * Creates a scene's root objects and finds them by name, the first match winning.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

namespace pv {

Scene::Scene(std::string n, Kind k) : name(std::move(n)), kind(k) {}
// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& rootName) const {
  for (const auto& r : roots)
    if (r->name == rootName) return r.get();
  return nullptr;
}

GameObject* Scene::CreateObject(const std::string& objectName) {
  roots.push_back(std::unique_ptr<GameObject>(new GameObject(objectName, this)));
  GameObject* o = roots.back().get();
  o->UpdateActiveInHierarchy();
  return o;
}

}  // namespace pv
