#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/GameObject.h"

namespace pv {
namespace {
// Engines alive, oldest first: the newest is the current one, whatever order they end in.
std::vector<Engine*>& LiveEngines() {
  static auto* live = new std::vector<Engine*>;  // never destroyed: engines may end in static destruction
  return *live;
}
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings s) : settings(s) {
  LiveEngines().push_back(this);
  current = this;
  time.fixedDeltaTime = settings.fixedDeltaTime;
  realStart = SteadySeconds();
  timers = std::make_unique<Timers>(time);
  routines = std::make_unique<RoutineScheduler>(time);
  resources = std::make_unique<Resources>(*this);
  scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  for (auto& [key, m] : modules) m->OnShutdown();
  // Components end while modules still exist (colliders leave the physics world, for example).
  scenes->UnloadAll();
  scenes.reset();
  resources.reset();
  routines.reset();
  timers.reset();
  // Newest first, each out of the list before it goes, so none finds one that is gone.
  while (!modules.empty()) {
    std::unique_ptr<EngineModule> last = std::move(modules.back().second);
    modules.pop_back();
    last.reset();
  }
  std::erase(LiveEngines(), this);
  current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

void Engine::Tick(float dt) {
  // Phase 0: clocks.
  float unscaled = std::clamp(dt, 0.0f, time.maximumDeltaTime);
  time.unscaledDeltaTime = unscaled;
  time.deltaTime = unscaled * time.timeScale;
  time.gameTime += time.deltaTime;
  time.unscaledTime += unscaled;
  time.realTime = settings.headless ? time.unscaledTime : SteadySeconds() - realStart;
  ++time.frameCount;

  // 1. Completed scene loads become live (Awake, OnEnable).
  scenes->ProcessLoads();
  // 2. Start before the first update.
  RunStarts();
  // 3. Fixed steps: FixedUpdate, physics step, physics callbacks (inside the physics module).
  RunFixedSteps(time.deltaTime);
  // 4. Input, then Update.
  for (auto& [key, m] : modules) m->OnInput();
  RunList(updateList, [](Component* c) { c->Update(); });
  for (auto& [key, m] : modules) m->OnBeforeRoutines();
  // 5. Timers, then routines.
  timers->RunDue();
  routines->Resume();
  // 6. LateUpdate.
  RunList(lateList, [](Component* c) { c->LateUpdate(); });
  // 7. Render and audio.
  for (auto& [key, m] : modules) m->OnRender();
  for (auto& [key, m] : modules) m->OnAudio();
  // 8. Destroyed objects go.
  ProcessDestroys();
  for (auto& [key, m] : modules) m->OnFrameEnd();
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n && !quitRequested; ++i) Tick(dt);
}

void Engine::RunStarts() {
  // Those that wait went live first, so they come first; while none of them went live again they
  // would all wait once more, and a map may hold thousands of them.
  if (startWaitingWoke) {
    startQueue.insert(startQueue.begin(), startWaiting.begin(), startWaiting.end());
    startWaiting.clear();
    startWaitingWoke = false;
  }
  for (size_t i = 0; i < startQueue.size(); ++i) {  // Start may queue more components
    Component* c = startQueue[i];
    if (c->destroyed) {
      c->startQueued = false;
      continue;
    }
    if (!c->live) {
      startWaiting.push_back(c);  // disabled before its first frame: starts when enabled
      continue;
    }
    c->startQueued = false;
    c->started = true;
    c->Start();
    if (c->callbacks & Component::FIXED_UPDATE) fixedList.push_back(c);
    if (c->callbacks & Component::UPDATE) updateList.push_back(c);
    if (c->callbacks & Component::LATE_UPDATE) lateList.push_back(c);
  }
  startQueue.clear();
}

void Engine::RunFixedSteps(float scaledDt) {
  const double step = time.fixedDeltaTime;
  time.fixedAccumulator += scaledDt;
  // Tolerance so that a frame of exactly one step always runs one step despite rounding.
  while (time.fixedAccumulator + 1e-7 >= step && step > 0) {
    time.fixedAccumulator -= step;
    time.inFixedStep = true;
    RunList(fixedList, [](Component* c) { c->FixedUpdate(); });
    for (auto& [key, m] : modules) m->OnFixedStep(time.fixedDeltaTime);
    time.inFixedStep = false;
  }
  if (time.fixedAccumulator < 0) time.fixedAccumulator = 0;
}

template <class Fn>
void Engine::RunList(std::vector<Component*>& list, Fn&& call) {
  // Index loop over the size at entry: components started later join next frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->live && !c->destroyed) call(c);
  }
}

void Engine::OnComponentLive(Component* c) {
  if (c->started) return;
  if (!c->startQueued) {
    c->startQueued = true;
    startQueue.push_back(c);
  } else {
    startWaitingWoke = true;  // it may be one of those that wait
  }
}

void Engine::QueueDestroy(GameObject* o) {
  o->destroyed = true;
  destroyObjects.push_back(o);
}

void Engine::QueueDestroy(Component* c) {
  c->destroyed = true;
  destroyComponents.push_back(c);
}

void Engine::EndComponent(Component* c) {
  c->destroyed = true;
  if (c->live) {
    c->live = false;
    c->OnDisable();
  }
  if (c->awoken) c->OnDestroy();
  routines->StopAll(c);
  timers->Cancel(c, "");
  listsDirty = true;
}

void Engine::EndTree(GameObject* o) {
  o->destroyed = true;
  timers->Cancel(o, "");
  for (size_t i = 0; i < o->components.size(); ++i) EndComponent(o->components[i].get());
  for (size_t i = 0; i < o->children.size(); ++i) EndTree(o->children[i].get());
  o->activeInHierarchy = false;
}

void Engine::DestroyTreesNow(const std::vector<GameObject*>& roots) {
  for (GameObject* o : roots) EndTree(o);
  CompactLists();
  Free(roots);
}

void Engine::Free(const std::vector<GameObject*>& objects) {
  std::unordered_map<std::vector<std::unique_ptr<GameObject>>*, std::unordered_set<const GameObject*>>
      bySiblings;
  for (GameObject* o : objects) bySiblings[&o->Siblings()].insert(o);
  for (auto& entry : bySiblings) {
    const auto& gone = entry.second;
    std::erase_if(*entry.first,
                  [&gone](const std::unique_ptr<GameObject>& p) { return gone.contains(p.get()); });
  }
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  for (int round = 0; round < 64 && (!destroyObjects.empty() || !destroyComponents.empty()); ++round) {
    auto objects = std::move(destroyObjects);
    auto comps = std::move(destroyComponents);
    destroyObjects.clear();
    destroyComponents.clear();

    // Only the top-most destroyed objects are freed; their subtrees go with them.
    auto underDestroyed = [](const GameObject* o) {
      for (const GameObject* p = o->parent; p; p = p->parent)
        if (p->destroyed) return true;
      return false;
    };
    std::vector<GameObject*> tops;
    std::unordered_set<GameObject*> seen;
    for (GameObject* o : objects)
      if (!underDestroyed(o) && seen.insert(o).second) tops.push_back(o);
    std::vector<Component*> lone;
    for (Component* c : comps)
      if (!c->gameObject->destroyed && !underDestroyed(c->gameObject)) lone.push_back(c);

    for (Component* c : lone) EndComponent(c);
    for (GameObject* o : tops) EndTree(o);
    CompactLists();
    for (Component* c : lone) {
      auto& list = c->gameObject->components;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    Free(tops);
  }
}

void Engine::CompactLists() {
  if (!listsDirty) return;
  auto gone = [](Component* c) { return c->destroyed; };
  std::erase_if(fixedList, gone);
  std::erase_if(updateList, gone);
  std::erase_if(lateList, gone);
  std::erase_if(startQueue, gone);
  std::erase_if(startWaiting, gone);
  listsDirty = false;
}

template <class Fn>
void Engine::SendToLive(Fn&& call) {
  scenes->ForEachObject(false, [&](GameObject& o) {
    o.ForEachComponent([&](Component* c) {
      if (c->IsActiveAndEnabled()) call(c);
    });
  });
}

void Engine::SendApplicationPause(bool paused) {
  SendToLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  SendToLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

}  // namespace pv
