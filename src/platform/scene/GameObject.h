#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a Transform and components.
// Objects own their children; scenes own their root objects.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace pv {

class Scene;

class GameObject {
 public:
  // Creates an object at the root of the active scene. It is live at once.
  static GameObject* Create(const std::string& name = "GameObject");
  // Creates an object under a parent (in the parent's scene).
  static GameObject* Create(const std::string& name, Transform* parent);

  // Deferred to the end of the frame, with OnDisable and OnDestroy; children go too.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Destroys after `delay` seconds of game time.
  static void Destroy(GameObject* object, float delay);
  // Kept across single scene loads (moved to the keep scene).
  static void DontDestroyOnLoad(GameObject* object);

  // The first active object with this name, or with this path of names from a root
  // ("Car/Chassis/BlinkerLeftB"), in the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Every component of type T on active objects of the loaded scenes (all objects when includeInactive).
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see Layers
  Transform* const transform;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  Scene* GetScene() const { return scene; }
  bool IsDestroyed() const { return destroyed; }
  bool IsTemplate() const;
  // Reads empty once the object is gone (see Ref).
  Handle GetHandle() const { return handle; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Calls fn on every component of this object (for engine modules that dispatch events).
  template <class F>
  void ForEachComponent(F&& fn) const {
    for (size_t i = 0; i < components.size(); ++i) fn(components[i].get());
  }

  // Engine-level: attach an already-made component. Used by AddComponent and the registry.
  Component* AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks);
  // Which per-frame and stay callbacks T overrides, so the engine calls only those.
  template <class T>
  static constexpr uint8_t CallbackMask();

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneManager;
  GameObject(std::string name, Scene* scene);

  void SetScene(Scene* s);
  void UpdateActiveInHierarchy();
  void ActivateComponents();
  // Awake once, then OnEnable and the start queue when the component may go live.
  void Wake(Component* c);
  void DeactivateComponents();
  template <class Fn>
  void ForEachInHierarchy(bool includeInactive, Fn&& fn) const;
  // The first active object of this tree, parents before children, that `match` accepts.
  template <class Match>
  GameObject* FirstInTree(const Match& match);
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  // Out of the parent's children or the scene's roots; null when not found there.
  std::unique_ptr<GameObject> TakeFromSiblings();

  Transform transformData;
  Scene* scene;
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool destroyed = false;
  Handle handle;
};

// ---- templates ----

template <class T>
constexpr uint8_t GameObject::CallbackMask() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= 1;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= 4;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)>) m |= 8;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>)
    m |= 16;
  return m;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(
      AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), CallbackMask<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  return out;
}

template <class Fn>
void GameObject::ForEachInHierarchy(bool includeInactive, Fn&& fn) const {
  if (!includeInactive && !activeInHierarchy && !IsTemplate()) return;
  fn(*this);
  for (const auto& child : children) child->ForEachInHierarchy(includeInactive, fn);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInHierarchy(includeInactive, [&](const GameObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachInHierarchy(includeInactive, [&](const GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}

}  // namespace pv

#include "platform/scene/SceneQueries.h"
