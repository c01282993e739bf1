/*
 * Copies an object tree in two passes. CopyObjects makes the objects and default components and
 * notes each pair in a CloneMap; CloneTree then copies the fields with the finished map, so a
 * reference can point to a part copied later. The copy's root stays inactive through both passes
 * and is activated last. Both Instantiate overloads end in CloneTree, with the active scene as the
 * target when no parent is given.
 */
#include "platform/log/Log.h"
#include "platform/scene/CloneTree.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"

namespace pv {
namespace {

// First pass: objects and empty components, so that every reference target exists in the map.
GameObject* CopyObjects(const GameObject* from, Scene& scene, GameObject* parent, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& comps) {
  GameObject* to =
      parent ? GameObject::Create(from->name, parent->transform) : scene.CreateObject(from->name);
  if (!parent) {
    // Hold the copy inactive until it is complete, so no Awake sees half-copied fields.
    to->SetActive(false);
  } else {
    to->SetActive(from->ActiveSelf());
  }
  map.objects[from] = to;
  to->tag = from->tag;
  to->layer = from->layer;
  to->transform->SetLocalPosition(from->transform->LocalPosition());
  to->transform->SetLocalRotation(from->transform->LocalRotation());
  to->transform->SetLocalScale(from->transform->LocalScale());
  for (const auto& c : from->Components()) {
    if (c->IsDestroyed()) continue;
    // typeid needs a reference to the object here to give the derived class rather than Component.
    const Component& component = *c;
    const ComponentType* t = ComponentRegistry::Get().Find(typeid(component));
    if (!t) {
      Log::Errorf("scene", "cannot copy unregistered component on \"", from->name, "\"");
      continue;
    }
    Component* copy = to->AttachComponent(t->create(), t->callbacks);
    copy->SetEnabled(c->IsEnabled());
    map.components[c.get()] = copy;
    comps.emplace_back(c.get(), copy);
  }
  for (int i = 0; i < from->transform->ChildCount(); ++i) {
    CopyObjects(from->transform->GetChild(i)->gameObject, scene, to, map, comps);
  }
  return to;
}

}  // namespace

GameObject* CloneTree(const GameObject* original, Scene& scene, GameObject* parent, const Vector3* position,
                      const Quaternion* rotation) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> comps;
  Scene& target = parent ? *parent->GetScene() : scene;
  // Built without the parent even when there is one: the null makes CopyObjects treat this object
  // as the root and switch it off before any component is attached.
  GameObject* root = CopyObjects(original, target, nullptr, map, comps);
  for (auto& [from, to] : comps) ComponentRegistry::Get().CopyFields(*from, *to, map);
  if (parent) root->transform->SetParent(parent->transform, false);
  if (position) root->transform->SetPosition(*position);
  if (rotation) root->transform->SetRotation(*rotation);
  // Last, because this can wake the components. A copy of an inactive original stays inactive.
  root->SetActive(original->ActiveSelf());
  return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("scene", "Instantiate of a missing object");
    return nullptr;
  }
  return CloneTree(original, *SceneManager::Get().EnsureActiveScene(), parent ? parent->gameObject : nullptr,
                   nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // The other overload logs the error and returns null.
  if (!original) return Instantiate(original, parent);
  return CloneTree(original, *SceneManager::Get().EnsureActiveScene(), parent ? parent->gameObject : nullptr,
                   &position, &rotation);
}

}  // namespace pv
