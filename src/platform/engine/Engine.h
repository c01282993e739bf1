#pragma once
// The engine of one run: clocks, scenes, templates, timers, routines, modules and the frame loop.
// One engine exists at a time; tests make a fresh one per case.
#include <memory>
#include <type_traits>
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

  // The engine of this process (the newest alive); null when none exists. Read many times a
  // frame (clocks, modules), so it is kept at hand rather than looked up.
  static Engine* Current() { return current; }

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
    static_assert(std::is_base_of_v<EngineModule, M>);
    auto m = std::make_unique<M>(std::forward<Args>(args)...);
    M& ref = *m;
    modules.push_back({ModuleKey<M>(), std::move(m)});
    if constexpr (!std::is_same_v<decltype(&M::OnRender), void (EngineModule::*)()>) ++drawingModules;
    return ref;
  }
  // The first module of type M (exactly M, not a type derived from it), or null. Modules go in
  // the reverse order of their adding.
  template <class M>
  M* GetModule() const {
    for (const auto& [key, m] : modules)
      if (key == ModuleKey<M>()) return static_cast<M*>(m.get());
    return nullptr;
  }
  // Whether a module draws the frames: one with an OnRender hook (a window's renderer or an
  // off-screen one). While none does, work that only shapes the picture may rest, as long as
  // the first frame that is drawn shows exactly what it would have shown.
  bool DrawsFrames() const { return drawingModules > 0; }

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
  // One address per module type, compared instead of type names (a writable object, so that no
  // linker folds two of them into one).
  template <class M>
  static const void* ModuleKey() {
    static char key = 0;
    return &key;
  }
  static inline Engine* current = nullptr;
  std::vector<std::pair<const void*, std::unique_ptr<EngineModule>>> modules;
  int drawingModules = 0;

  // Live components before their first Start, in the order they went live. Those that were not
  // live when their turn came wait, in order, and are looked at again once one of them goes live.
  std::vector<Component*> startQueue;
  std::vector<Component*> startWaiting;
  bool startWaitingWoke = false;
  std::vector<Component*> fixedList, updateList, lateList;
  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;
  bool listsDirty = false;
  bool quitRequested = false;
  double realStart = 0;
};

}  // namespace pv
