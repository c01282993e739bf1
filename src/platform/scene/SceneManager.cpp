/*
 * Queues scene loads and unloads by name and carries them out one at a time, oldest first. A load
 * is built into a private scene that is not live; on success the scene joins the loaded list and
 * its objects are activated. The caller follows the request through the AsyncOperation it shares
 * with the queue entry. Kept objects and templates have scenes of their own outside that list, so
 * a single load leaves them alone. The active pointer is null or points into the list, so code
 * that removes a scene must also repair it.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace pv {

SceneManager::SceneManager(Engine& e) : engine(e) {
  keep = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::KEEP);
  keep->live = true;
  templates = std::make_unique<Scene>("Templates", Scene::Kind::TEMPLATES);
  // Objects made before any load land in an empty first scene, which the first single load replaces.
  EnsureActiveScene();
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
  return Engine::Current()->Scenes();
}

namespace {
using Builders = std::vector<std::pair<std::string, SceneManager::Builder>>;

// Replaces in place, so a name has at most one entry per list and a second registration wins over
// the first.
void Put(Builders& list, const std::string& name, SceneManager::Builder builder) {
  for (auto& [n, b] : list) {
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  list.emplace_back(name, std::move(builder));
}

// The result points into the vector and holds only until an entry is added.
const SceneManager::Builder* Lookup(const Builders& list, const std::string& name) {
  for (const auto& [n, b] : list)
    if (n == name) return &b;
  return nullptr;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Put(builders, name, std::move(builder));
}

void SceneManager::RegisterBuiltInScene(const std::string& name, Builder builder) {
  Put(builtIn, name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) const {
  if (Lookup(builders, name) || Lookup(builtIn, name)) return true;
  return Assets::IsSafeName(name) && engine.GetAssets().Resolve("scenes/" + name + ".json").has_value();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  pending.push_back({name, mode, false, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  // The mode is a filler: Complete does not read it for an unload.
  pending.push_back({name, LoadMode::ADDITIVE, true, op});
  return op;
}

Scene* SceneManager::EnsureActiveScene() {
  if (!active) {
    scenes.push_back(std::make_unique<Scene>("Untitled", Scene::Kind::NORMAL));
    scenes.back()->live = true;
    active = scenes.back().get();
  }
  return active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // Only addresses are compared, so null, the keep scene or a scene already unloaded gives false
  // without being dereferenced.
  for (auto& s : scenes) {
    if (s.get() == scene) {
      active = scene;
      return true;
    }
  }
  return false;
}

// Additive loads may repeat a name. The list keeps load order, so the oldest match wins, and an
// unload by name removes that one first.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes)
    if (s->name == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes) out.push_back(s.get());
  return out;
}

namespace {
void Walk(GameObject& o, bool includeInactive, const std::function<void(GameObject&)>& fn) {
  if (!includeInactive && !o.ActiveInHierarchy()) return;
  fn(o);
  // ChildCount is read again on each turn, so children that fn appends are visited too.
  for (int i = 0; i < o.transform->ChildCount(); ++i)
    Walk(*o.transform->GetChild(i)->gameObject, includeInactive, fn);
}
}  // namespace

void SceneManager::ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn) const {
  // Roots go by index, so fn may append some; the scene list goes by iterator, so fn must not add
  // or remove a scene.
  for (const auto& s : scenes)
    for (size_t i = 0; i < s->roots.size(); ++i) Walk(*s->roots[i], includeInactive, fn);
  for (size_t i = 0; i < keep->roots.size(); ++i) Walk(*keep->roots[i], includeInactive, fn);
}

Status SceneManager::Build(const std::string& name, Scene& scene) {
  auto run = [&](const Builder& b) -> Status {
    if (b(scene)) return {};
    return Error("scene \"" + name + "\" could not be built");
  };
  if (const Builder* b = Lookup(builders, name)) return run(*b);
  // From here the name becomes part of a path, so it is checked first; a name registered with
  // RegisterScene never gets this far.
  if (!Assets::IsSafeName(name)) return Error("bad scene name \"" + name + "\"");
  // A file that exists but fails to load fails the whole build; the built-in scene is used only
  // when there is no file.
  if (auto file = engine.GetAssets().Resolve("scenes/" + name + ".json"))
    return SceneLoader::LoadSceneFile(*file, scene);
  if (const Builder* b = Lookup(builtIn, name)) return run(*b);
  return Error("no scene named \"" + name + "\"");
}

void SceneManager::DestroyRoots(Scene& scene) {
  std::vector<GameObject*> roots;
  for (auto& r : scene.roots) roots.push_back(r.get());
  engine.DestroyTreesNow(roots);
}

void SceneManager::Unload(Scene* scene) {
  DestroyRoots(*scene);
  scene->live = false;
  // Cleared before the erase frees the scene, so the pointer never dangles. Then the oldest scene
  // left takes over: with A and B loaded and B active, unloading B makes A active.
  if (active == scene) active = nullptr;
  std::erase_if(scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  if (!active && !scenes.empty()) active = scenes.front().get();
}

void SceneManager::ProcessLoads() {
  if (pending.empty()) return;
  // The entry leaves the queue before it runs, so a completion callback can request another load
  // without disturbing this one.
  Pending p = std::move(pending.front());
  pending.erase(pending.begin());
  Complete(p);
}

void SceneManager::Complete(Pending& p) {
  AsyncOperation& op = *p.op;
  if (p.unload) {
    if (Scene* s = GetSceneByName(p.name)) {
      Unload(s);
    } else {
      op.failed = true;
      op.error = "no loaded scene named \"" + p.name + "\"";
      Log::Warning("scene", op.error);
    }
  } else {
    // Building comes before any unloading, so a failed SINGLE load leaves the present scenes as
    // they were.
    auto scene = std::make_unique<Scene>(p.name, Scene::Kind::NORMAL);
    if (Status built = Build(p.name, *scene); !built) {
      op.failed = true;
      op.error = built.error();
      Log::Error("scene", op.error);
      // The half-built scene never went live, so its objects get no callbacks.
      scene.reset();
    } else {
      if (p.mode == LoadMode::SINGLE) {
        while (!scenes.empty()) Unload(scenes.back().get());
      }
      Scene* s = scene.get();
      scenes.push_back(std::move(scene));
      // Set before the objects wake, so code that runs in Awake already finds the new scene
      // active.
      if (p.mode == LoadMode::SINGLE || !active) active = s;
      s->live = true;
      // Index loop: Awake may create more root objects, which are live already.
      for (size_t i = 0; i < s->roots.size(); ++i) s->roots[i]->UpdateActiveInHierarchy();
      for (GameObject* o : std::exchange(s->keepOnLoad, {})) GameObject::DontDestroyOnLoad(o);
      op.scene = s;
    }
  }
  // Failure ends here too, with progress 1 and isDone set, so callers must look at failed. The
  // fields are final before the callback sees them.
  op.progress = 1;
  op.isDone = true;
  if (op.completed) op.completed(op);
}

void SceneManager::UnloadAll() {
  // Dropped requests are not completed: their isDone stays false and their callbacks do not run.
  pending.clear();
  while (!scenes.empty()) Unload(scenes.back().get());
  DestroyRoots(*keep);
  DestroyRoots(*templates);
  active = nullptr;
}

}  // namespace pv
