// Cost of a busy town per 20 ms frame: blocks of one-way loops, each with a signalled crossing, a
// stop line and a slowdown zone, eight traffic cars a loop and 40 walkers on zebra crossings, all
// awake, the traffic manager, physics, and the player's car with every rule detector. The
// counters give vehicle and agent updates per second of one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Setup.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "rules/OvertakeChecker.h"
#include "rules/SemaphoreDetect.h"
#include "rules/SpeedLimitDetect.h"
#include "rules/StopController.h"
#include "rules/StopDetect.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficSlowDown.h"

namespace pv {
namespace {

constexpr int CARS_PER_LOOP = 8;
constexpr int WALKERS = 40;
constexpr float LOOP_W = 160, LOOP_H = 100, SPACING = 220;

GameObject* Trigger(const char* name, const Vector3& at, const Vector3& size, float yaw = 0) {
  GameObject* o = GameObject::Create(name);
  o->transform->SetPosition(at);
  o->transform->SetEulerAngles({0, yaw, 0});
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return o;
}

PathController* Path(Transform* group, const std::vector<Vector3>& points, int id) {
  GameObject* o = GameObject::Create("Path", group);
  o->transform->SetPosition(points.front());
  for (const Vector3& p : points) GameObject::Create("wp", o->transform)->transform->SetPosition(p);
  auto* path = o->AddComponent<PathController>();
  path->Init();
  path->id = id;
  return path;
}

void Place(const char* templ, PathController* path, int startPoint, float speed, Transform* group,
           PathFollower::Type type = PathFollower::Type::CURVED) {
  GameObject* o = Instantiate(Resources::Get().Load(templ), group);
  auto* f = o->AddComponent<PathFollower>();
  f->path = path;
  f->type = type;
  f->startPoint = startPoint;
  f->ChangeSpeed(speed);
  f->rotationSpeed = 4;
  f->StartMove();
}

// One loop at `origin`: a counter-clockwise lane with a light on its bottom edge, a stop line on
// its top edge and a slowdown zone at a corner.
PathController* Loop(const Vector3& origin, int id, int cars, std::vector<GameObject*>& paths) {
  GameObject* group = GameObject::Create("Group");
  std::vector<Vector3> lane;
  for (float x = 0; x < LOOP_W; x += 20) lane.push_back(origin + Vector3(x, 0, 0));
  for (float z = 0; z < LOOP_H; z += 20) lane.push_back(origin + Vector3(LOOP_W, 0, z));
  for (float x = LOOP_W; x > 0; x -= 20) lane.push_back(origin + Vector3(x, 0, LOOP_H));
  for (float z = LOOP_H; z > 0; z -= 20) lane.push_back(origin + Vector3(0, 0, z));
  PathController* path = Path(group->transform, lane, id);
  paths.push_back(path->gameObject);
  GameObject* crossing = Trigger("Crossing", origin + Vector3(LOOP_W / 2, 0, 0), {12, 3, 12});
  auto* lights = crossing->AddComponent<SemaphoreController>();
  for (int k = 0; k < 4; ++k)
    lights->semaphores.push_back(GameObject::Create("Lamp", crossing->transform)->AddComponent<Semaphore>());
  Trigger("Stop", origin + Vector3(LOOP_W / 2 + 10, 0, LOOP_H), {3.5f, 3, 6}, 90)
      ->AddComponent<StopController>();
  Trigger("Slow", origin + Vector3(0, 0, 0), {14, 3, 14})->AddComponent<TrafficSlowDown>()->speed = 25;
  const char* shapes[] = {"Traffic/sedan", "Traffic/hatchback", "Traffic/van", "Traffic/sedan",
                          "Traffic/bus"};
  const int n = static_cast<int>(lane.size());
  for (int k = 0; k < cars; ++k) Place(shapes[k % 5], path, k * n / cars, 7, group->transform);
  return path;
}

void BM_TrafficFrame(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  Prefs::SetBackend(nullptr);
  PlayerSelection::Reset();
  Localizator::Reset();
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  engine.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
  engine.GetAssets().AddRootBack(PAVOLETTE_TEST_ASSETS);
  RegisterAllComponents();

  const int loops = (vehicles + CARS_PER_LOOP - 1) / CARS_PER_LOOP;
  const int columns = 6;
  std::vector<GameObject*> paths;
  std::vector<PathController*> lanes;
  for (int i = 0, left = vehicles; i < loops; ++i, left -= CARS_PER_LOOP) {
    const Vector3 origin{SPACING * (i % columns), 0, SPACING * (i / columns)};
    lanes.push_back(Loop(origin, i + 1, std::min(left, CARS_PER_LOOP), paths));
  }
  // Walkers shuttle over the bottom lane of the loops, two to a zebra.
  for (int w = 0; w < WALKERS; ++w) {
    const Vector3 origin{SPACING * ((w / 2) % loops % columns), 0, SPACING * ((w / 2) % loops / columns)};
    GameObject* group = GameObject::Create("Walkers");
    const Vector3 zebra = origin + Vector3(40 + 3 * (w % 2), 0, 0);
    PathController* path =
        Path(group->transform, {zebra - Vector3(0, 0, 6), zebra + Vector3(0, 0, 6)}, 1000 + w);
    paths.push_back(path->gameObject);
    Place(w % 2 ? "Pedestrians/walker_b" : "Pedestrians/walker_a", path, 0, 1.3f, group->transform,
          PathFollower::Type::LINEAR);
  }
  auto* manager = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
  manager->activeRadius = 1e6f;  // all awake: the cost of a full town
  manager->paths.assign(paths.begin(), paths.end());
  // The player's car with every rule detector, parked beside the first loop.
  GameObject* car =
      Instantiate(Resources::Get().Load("Vehicles/golf"), Vector3(-20, 0.1f, 20), math::Identity());
  car->AddComponent<StopDetect>();
  car->AddComponent<SemaphoreDetect>();
  car->AddComponent<SpeedLimitDetect>();
  GameObject::Create("Radar", car->transform)->AddComponent<OvertakeChecker>();

  engine.RunFrames(100, 0.02f);  // everything started, pairs settled
  for (auto _ : state) engine.Tick(0.02f);
  state.counters["vehicle_updates"] =
      benchmark::Counter(static_cast<double>(vehicles), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["agent_updates"] = benchmark::Counter(static_cast<double>(vehicles + WALKERS),
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TrafficFrame)->Arg(30)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
