#include "platform/scene/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace pv {

GameObject::GameObject(std::string n, Scene* s)
    : name(std::move(n)),
      transform(&transformData),
      transformData(this),
      scene(s),
      handle(HandleTable::Allocate(this)) {}

GameObject::~GameObject() {
  // Handles read empty from here on, also for the children and components going below.
  HandleTable::Release(handle);
  // Children first, then components, so a component's destructor may still look at its children.
  children.clear();
  components.clear();
}

GameObject* GameObject::Create(const std::string& name) {
  return SceneManager::Get().EnsureActiveScene()->CreateObject(name);
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  if (!parent) return Create(name);
  GameObject* p = parent->gameObject;
  auto owned = std::unique_ptr<GameObject>(new GameObject(name, p->scene));
  GameObject* o = owned.get();
  o->parent = p;
  p->children.push_back(std::move(owned));
  o->transformData.ForgetMarkedAbove();  // the new child is neither dirty nor changed
  o->UpdateActiveInHierarchy();
  return o;
}

bool GameObject::IsTemplate() const {
  return scene && scene->GetKind() == Scene::Kind::TEMPLATES;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent ? parent->children : scene->roots;
}

std::unique_ptr<GameObject> GameObject::TakeFromSiblings() {
  auto& from = Siblings();
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      from.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void GameObject::SetScene(Scene* s) {
  scene = s;
  for (auto& c : children) c->SetScene(s);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks) {
  Component* c = component.get();
  c->gameObject = this;
  c->transform = transform;
  c->callbacks = callbacks;
  if (const ComponentType* t = ComponentRegistry::Get().Find(typeid(*c))) c->typeName = &t->name;
  // Most objects carry two to four components: one block instead of growing 1, 2, 4.
  if (components.empty()) components.reserve(4);
  components.push_back(std::move(component));
  if (activeInHierarchy) Wake(c);
  return c;
}

void GameObject::Wake(Component* c) {
  if (c->destroyed) return;
  if (!c->awoken) {
    c->awoken = true;
    c->Awake();
  }
  // Awake may have deactivated the object or destroyed the component.
  if (c->enabledSelf && !c->live && activeInHierarchy && !c->destroyed) {
    c->live = true;
    c->OnEnable();
    Engine::Current()->OnComponentLive(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  bool now = activeSelf && !destroyed && scene && scene->live && (!parent || parent->activeInHierarchy);
  if (now == activeInHierarchy) {
    // A parent may have changed even when this node did not; children follow their own flags.
    if (now)
      for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateActiveInHierarchy();
    return;
  }
  activeInHierarchy = now;
  if (now) {
    ActivateComponents();
  } else {
    DeactivateComponents();
  }
  for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateActiveInHierarchy();
}

void GameObject::ActivateComponents() {
  // Index loop: a callback may add components.
  for (size_t i = 0; i < components.size() && activeInHierarchy; ++i) Wake(components[i].get());
}

void GameObject::DeactivateComponents() {
  Engine* engine = Engine::Current();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->live) {
      c->live = false;
      c->OnDisable();
    }
    engine->Routines().StopAll(c);
  }
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyed) return;
  Engine::Current()->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyed) return;
  Engine::Current()->QueueDestroy(component);
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay <= 0) return Destroy(object);
  // Owned by the object, so the timer goes if the object is destroyed sooner.
  Engine::Current()->GetTimers().Add(
      object, "Destroy", [object] { Destroy(object); }, delay, 0);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Kept objects are whole trees: keeping a child keeps its root.
  GameObject* root = object->transform->Root()->gameObject;
  Scene* keep = SceneManager::Get().KeepScene();
  if (root->scene == keep) return;
  if (auto owned = root->TakeFromSiblings()) keep->roots.push_back(std::move(owned));
  root->SetScene(keep);
}

template <class Match>
GameObject* GameObject::FirstInTree(const Match& match) {
  if (!activeInHierarchy) return nullptr;
  if (match(*this)) return this;
  // Straight over the children: the player's car is looked for past the thousands of a map.
  for (const auto& child : children)
    if (GameObject* f = child->FirstInTree(match)) return f;
  return nullptr;
}

namespace {

// The same over the roots of the loaded scenes, then those of the keep scene: the order of
// SceneManager::ForEachObject, stopping at the first match.
template <class Match>
GameObject* FirstInScenes(const Match& match) {
  auto& sm = SceneManager::Get();
  std::vector<Scene*> scenes = sm.LoadedScenes();
  scenes.push_back(sm.KeepScene());
  for (Scene* s : scenes)
    for (const auto& root : s->Roots())
      if (GameObject* f = match(*root)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  return FirstInScenes([&](GameObject& root) -> GameObject* {
    if (slash == std::string_view::npos)
      return root.FirstInTree([&](const GameObject& o) { return o.name == nameOrPath; });
    if (root.name != nameOrPath.substr(0, slash) || !root.ActiveInHierarchy()) return nullptr;
    Transform* t = root.transform->Find(nameOrPath.substr(slash + 1));
    return t && t->gameObject->ActiveInHierarchy() ? t->gameObject : nullptr;
  });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // Stops at the first: a city holds thousands of objects, and the player's car is looked for
  // every second.
  return FirstInScenes(
      [&](GameObject& root) { return root.FirstInTree([&](const GameObject& o) { return o.tag == tag; }); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  SceneManager::Get().ForEachObject(false, [&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
  });
  return out;
}

}  // namespace pv
