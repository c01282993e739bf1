#pragma once
// Scenes by name, loaded asynchronously: a load requested in one frame is built and goes live at
// the start of a later frame (one load per frame, in request order). A scene comes from a builder
// registered in code or from "scenes/NAME.json" in the asset folders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/result/Result.h"
#include "platform/scene/Scene.h"

namespace pv {

class Engine;
class GameObject;

class AsyncOperation {
 public:
  bool isDone = false;
  bool failed = false;
  std::string error;
  float progress = 0;
  Scene* scene = nullptr;  // the loaded scene once done (null on failure)
  // Called once, when the operation is done (also on failure).
  std::function<void(AsyncOperation&)> completed;
};

class SceneManager {
 public:
  enum class LoadMode { SINGLE, ADDITIVE };
  // Fills a scene; returns false (after logging why) when the scene cannot be built.
  using Builder = std::function<bool(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  static SceneManager& Get();

  // A builder for the scene of that name; it wins over a scene file.
  void RegisterScene(const std::string& name, Builder builder);
  // A built-in scene: a scene file of that name in an asset folder replaces it. The folders are
  // searched when the scene loads, so registering one costs no look-up.
  void RegisterBuiltInScene(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const;
  // SINGLE replaces every loaded scene (objects kept with DontDestroyOnLoad stay) and makes the
  // new one active; ADDITIVE adds it beside the others.
  std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadMode mode = LoadMode::SINGLE);
  // Unloads at the start of the next frame.
  std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name);

  Scene* GetActiveScene() const { return active; }
  // The active scene; an empty "Untitled" one is made when none is loaded.
  Scene* EnsureActiveScene();
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  // Loaded scenes, the keep scene excluded.
  std::vector<Scene*> LoadedScenes() const;
  Scene* KeepScene() const { return keep.get(); }
  Scene* TemplateScene() const { return templates.get(); }
  bool HasPendingLoads() const { return !pending.empty(); }
  size_t PendingLoads() const { return pending.size(); }

  // Every object of the live scenes (keep scene included), parents before children.
  void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn) const;

  // Engine: builds and activates the next requested load (frame phase 1).
  void ProcessLoads();
  // Engine: unloads everything (shutdown).
  void UnloadAll();

 private:
  struct Pending {
    std::string name;
    LoadMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
  };
  Status Build(const std::string& name, Scene& scene);
  void Unload(Scene* scene);
  void DestroyRoots(Scene& scene);
  void Complete(Pending& p);

  Engine& engine;
  std::vector<std::pair<std::string, Builder>> builders;
  std::vector<std::pair<std::string, Builder>> builtIn;  // below scene files
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> keep;
  std::unique_ptr<Scene> templates;
  Scene* active = nullptr;
  std::vector<Pending> pending;
};

}  // namespace pv
