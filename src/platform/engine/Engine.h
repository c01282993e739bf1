#pragma once
// The engine of one run: clocks, scenes, templates, timers, routines, modules and the frame loop.
// One engine exists at a time; tests make a fresh one per case.
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"

namespace pv {

class Component;
class GameObject;

class Engine {
 public:
  struct Settings {
    bool headless = true;
    float fixedDeltaTime = Time::FIXED_DELTA_TIME;
  };

  Engine();
  explicit Engine(Settings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the newest alive); null when none exists.
  static Engine* Current();

  // Runs one frame covering dt seconds of unscaled time (clamped to the maximum frame time).
  void Tick(float dt);
  // Runs frames of the fixed frame time until n frames ran or a quit was requested.
  void RunFrames(int n, float dt);

  const Settings& GetSettings() const { return settings; }
  bool IsHeadless() const { return settings.headless; }
  TimeState& TimeData() { return time; }
  SceneManager& Scenes() { return *scenes; }
  Resources& GetResources() { return *resources; }
  Assets& GetAssets() { return assets; }
  Timers& GetTimers() { return *timers; }
  RoutineScheduler& Routines() { return *routines; }

  template <class M, class... Args>
  M& AddModule(Args&&... args) {
    auto m = std::make_unique<M>(std::forward<Args>(args)...);
    M& ref = *m;
    modules.push_back({typeid(M), std::move(m)});
    return ref;
  }
  // The first module of type M, or null. Modules go in the reverse order of their adding.
  template <class M>
  M* GetModule() const {
    for (const auto& [type, m] : modules)
      if (type == typeid(M)) return static_cast<M*>(m.get());
    return nullptr;
  }

  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  // Sends OnApplicationPause / OnApplicationFocus to every live component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Bookkeeping called by GameObject and Component.
  void OnComponentLive(Component* c);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);
  // Ends objects now: OnDisable and OnDestroy down each tree, then frees them. Scene unloads
  // use it; game code calls GameObject::Destroy, which defers to the end of the frame.
  void DestroyTreesNow(const std::vector<GameObject*>& roots);
  size_t UpdateListSize() const { return updateList.size(); }

 private:
  void RunStarts();
  void RunFixedSteps(float scaledDt);
  template <class Fn>
  void RunList(std::vector<Component*>& list, Fn&& call);
  // Calls `call` on every live component of the loaded scenes.
  template <class Fn>
  void SendToLive(Fn&& call);
  void ProcessDestroys();
  void EndComponent(Component* c);
  void EndTree(GameObject* o);
  // Frees ended objects: out of their parents' children or their scenes' roots. One pass per
  // sibling list, so unloading a scene of many roots stays linear.
  void Free(const std::vector<GameObject*>& objects);
  void CompactLists();

  Settings settings;
  TimeState time;
  Assets assets;
  std::unique_ptr<Timers> timers;
  std::unique_ptr<RoutineScheduler> routines;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<SceneManager> scenes;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules;

  std::vector<Component*> startQueue;
  std::vector<Component*> fixedList, updateList, lateList;
  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;
  bool listsDirty = false;
  bool quitRequested = false;
  double realStart = 0;
};

}  // namespace pv
