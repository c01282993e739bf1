// A city-like load: 1,000 static trigger volumes, 300 static obstacles, 100 kinematic sensors
// driving through them and one dynamic car-sized body on the ground. Measures one fixed step with
// event dispatch, and ray casts against that world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

// What a rule listening on a sensor does at least: a virtual call per event.
class EventCounter : public Component {
 public:
  long events = 0;
  void OnTriggerEnter(Collider*) override { ++events; }
  void OnTriggerStay(Collider*) override { ++events; }
  void OnTriggerExit(Collider*) override { ++events; }
  void OnCollisionEnter(const Collision&) override { ++events; }
  void OnCollisionStay(const Collision&) override { ++events; }
};

struct City {
  static constexpr int GRID = 32;               // volumes on a 32 x 32 grid of blocks (minus a few)
  static constexpr float BLOCK = 25.0f;         // metres between crossings
  static constexpr float SENSOR_SPEED = 12.0f;  // m/s, city traffic

  Engine engine;
  PhysicsWorld& world = engine.AddModule<PhysicsWorld>();
  std::vector<GameObject*> sensors;
  std::vector<Vector3> sensorDir;
  std::vector<EventCounter*> counters;
  Rigidbody* car = nullptr;
  int step = 0;

  City() {
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    // Trigger volumes at the crossings and along the roads (stop lines, speed limits, ...).
    int volumes = 0;
    for (int i = 0; i < GRID && volumes < 1000; ++i)
      for (int j = 0; j < GRID && volumes < 1000; ++j, ++volumes) {
        GameObject* v = GameObject::Create("Volume");
        v->transform->SetPosition({i * BLOCK, 1.5f, j * BLOCK});
        auto* box = v->AddComponent<BoxCollider>();
        box->size = {8, 3, 8};
        box->isTrigger = true;
        v->AddComponent<EventCounter>();
      }
    // Obstacles inside the blocks (buildings, poles, parked cars).
    for (int k = 0; k < 300; ++k) {
      GameObject* o = GameObject::Create("Obstacle");
      o->transform->SetPosition(
          {(std::floor(u(rng) * GRID) + 0.5f) * BLOCK, 2, (std::floor(u(rng) * GRID) + 0.5f) * BLOCK});
      o->AddComponent<BoxCollider>()->size = {6 + 6 * u(rng), 4, 6 + 6 * u(rng)};
    }
    // Traffic sensors: kinematic bodies with a trigger box, driving along the roads.
    for (int k = 0; k < 100; ++k) {
      GameObject* s = GameObject::Create("Sensor");
      const bool alongX = k % 2 == 0;
      const float lane = std::floor(u(rng) * GRID) * BLOCK + (k % 4 < 2 ? 1.5f : -1.5f);
      const float start = u(rng) * GRID * BLOCK;
      s->transform->SetPosition(alongX ? Vector3(start, 1, lane) : Vector3(lane, 1, start));
      auto* box = s->AddComponent<BoxCollider>();
      box->size = {2, 1.5f, 4.5f};
      box->isTrigger = true;
      s->AddComponent<Rigidbody>()->isKinematic = true;
      counters.push_back(s->AddComponent<EventCounter>());
      sensors.push_back(s);
      sensorDir.push_back(alongX ? Vector3(1, 0, 0) : Vector3(0, 0, 1));
    }
    // The player's car: a dynamic 1,200 kg box rolling on the ground.
    GameObject* c = GameObject::Create("Car");
    c->transform->SetPosition({3, 0.76f, 3});
    c->AddComponent<BoxCollider>()->size = {1.8f, 1.5f, 4.5f};
    car = c->AddComponent<Rigidbody>();
    car->mass = 1200;
    c->AddComponent<EventCounter>();
    world.SyncTransforms();
    for (int i = 0; i < 50; ++i) Step();  // settle
  }

  void Step() {
    const float d = SENSOR_SPEED * 0.02f;
    const float span = GRID * BLOCK;
    for (size_t k = 0; k < sensors.size(); ++k) {
      Vector3 p = sensors[k]->transform->Position() + sensorDir[k] * d;
      if (p.x > span) p.x -= span;
      if (p.z > span) p.z -= span;
      sensors[k]->transform->SetPosition(p);
    }
    // Keep the car driving so that it never sleeps.
    car->SetVelocity({0, car->Velocity().y, 8});
    world.OnFixedStep(0.02f);
    ++step;
  }
};

City& SharedCity() {
  static std::unique_ptr<City> city = std::make_unique<City>();
  return *city;
}

void BM_CityFixedStep(benchmark::State& state) {
  City& city = SharedCity();
  std::vector<double> times;
  times.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    city.Step();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // The worst step is mostly the machine (a preemption); the 99.9th percentile is the world.
  std::sort(times.begin(), times.end());
  state.counters["worst_ms"] = times.back();
  state.counters["p999_ms"] = times[times.size() * 999 / 1000];
  long events = 0;
  for (auto* c : city.counters) events += c->events;
  state.counters["pairs"] = static_cast<double>(city.world.PairCount());
  state.counters["sensor_events_per_step"] = static_cast<double>(events) / city.step;
}
BENCHMARK(BM_CityFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void RayBench(benchmark::State& state, bool down, Physics::QueryTriggerInteraction triggers) {
  City& city = SharedCity();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(0, 1);
  const float span = City::GRID * City::BLOCK;
  std::vector<std::pair<Vector3, Vector3>> rays(4096);
  for (auto& [o, d] : rays) {
    o = {u(rng) * span, 1.0f, u(rng) * span};
    const float a = u(rng) * 6.2831853f;
    d = down ? Vector3(0, -1, 0) : Vector3(std::cos(a), 0, std::sin(a));
  }
  const float length = down ? 2.0f : 50.0f;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& [o, d] = rays[i++ & 4095];
    auto hit = city.world.Raycast(o, d, length, Physics::DEFAULT_RAYCAST_LAYERS, triggers);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast50mHorizontal(benchmark::State& s) {
  RayBench(s, false, Physics::QueryTriggerInteraction::COLLIDE);
}
void BM_Raycast50mSkipTriggers(benchmark::State& s) {
  RayBench(s, false, Physics::QueryTriggerInteraction::IGNORE);
}
void BM_RaycastWheelDown(benchmark::State& s) {
  RayBench(s, true, Physics::QueryTriggerInteraction::IGNORE);
}
BENCHMARK(BM_Raycast50mHorizontal);
BENCHMARK(BM_Raycast50mSkipTriggers);
BENCHMARK(BM_RaycastWheelDown);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
