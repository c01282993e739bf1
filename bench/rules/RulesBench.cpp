// Cost of the player's rules in a busy lesson: a car with every detector driving down a street of
// signalled, instructed intersections with stop and speed-limit volumes, and 60 traffic boxes for
// the overtaking rays. Measures whole engine frames (physics step included); the baseline without
// detectors shows what the rules themselves add.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "rules/BlinkerController.h"
#include "rules/DrivenVehicle.h"
#include "rules/Instruction.h"
#include "rules/InstructionDetect.h"
#include "rules/OvertakeChecker.h"
#include "rules/Score.h"
#include "rules/SemaphoreDetect.h"
#include "rules/SpeedLimit.h"
#include "rules/SpeedLimitDetect.h"
#include "rules/StopController.h"
#include "rules/StopDetect.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {
namespace {

// Builds a street of trigger volumes and traffic boxes, then times one engine tick per iteration
// while a car is stepped along it by setting its position. BenchCar only reports a steady speed
// and straight steering, so no vehicle code adds to the measurement. The second benchmark argument
// decides whether the detectors are attached; the rest of the scene is the same in both variants.
// At the end of a lap the car returns to the start and the volumes are switched on again outside
// the timed part.
class BenchCar : public Component, public DrivenVehicle {
 public:
  float CurrentSpeedKmh() const override { return 45; }
  float SteeringInput() const override { return 0; }
};

BoxCollider* Volume(const char* name, const Vector3& at, const Vector3& size) {
  GameObject* o = GameObject::Create(name);
  o->transform->SetPosition(at);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return box;
}

void BM_RulesFrame(benchmark::State& state) {
  const int crossings = static_cast<int>(state.range(0));
  // The library may call this function several times in one process, so state held outside the
  // engine is reset before each scene is built.
  Prefs::SetBackend(nullptr);
  PlayerSelection::Reset();
  Localizator::Reset();
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  GameObject::Create("Score")->AddComponent<Score>();
  // The detectors switch off the volumes they judged; each lap starts with all of them on again,
  // so both variants drive through the same world.
  std::vector<GameObject*> crossingObjects;
  std::vector<BoxCollider*> stopVolumes;
  for (int i = 0; i < crossings; ++i) {
    // Each crossing takes 40 units: for i = 1 the stop volume sits at 28, the crossing at 40 and
    // the limit volume at 55, so the car meets them in that order.
    const float z = 40.0f * i;
    BoxCollider* crossing = Volume("Crossing", {0, 0, z}, {12, 4, 12});
    crossingObjects.push_back(crossing->gameObject);
    crossing->gameObject->AddComponent<Instruction>()->direction = Intersection::FORWARD;
    auto* lights = crossing->gameObject->AddComponent<SemaphoreController>();
    for (int k = 0; k < 4; ++k)
      lights->semaphores.push_back(
          GameObject::Create("Lamp", crossing->transform)->AddComponent<Semaphore>());
    BoxCollider* stop = Volume("Stop", {0, 0, z - 12}, {6, 4, 3});
    stop->gameObject->AddComponent<StopController>();
    stopVolumes.push_back(stop);
    // Limits cycle through 50, 60 and 70, all above the 45 that BenchCar reports.
    Volume("Limit", {0, 0, z + 15}, {12, 4, 2})->gameObject->AddComponent<SpeedLimit>()->speedLimit =
        50 + i % 3 * 10;
  }
  const int trafficLayer = Layers::NameToLayer("Traffic");
  for (int i = 0; i < 60; ++i) {
    GameObject* t = GameObject::Create("Traffic");
    t->layer = trafficLayer;
    // The boxes alternate between both sides and reach 13 * 59 = 767 whatever the number of
    // crossings, so a street of 10 crossings (400 long) ends before the row does.
    t->transform->SetPosition({(i % 2 ? 4.0f : -4.0f), 0, 13.0f * i});
    auto* body = t->AddComponent<Rigidbody>();
    body->isKinematic = true;
    t->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
    t->AddComponent<TrafficVehicleController>();
  }
  GameObject* car = GameObject::Create("Car");
  car->tag = "Player";
  car->layer = Layers::NameToLayer("Player");
  auto* body = car->AddComponent<Rigidbody>();
  body->isKinematic = true;
  car->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
  car->AddComponent<BenchCar>();
  const bool detectors = state.range(1) != 0;
  if (detectors) {
    car->AddComponent<BlinkerController>();
    car->AddComponent<InstructionDetect>();
    car->AddComponent<StopDetect>();
    car->AddComponent<SemaphoreDetect>();
    car->AddComponent<SpeedLimitDetect>();
    GameObject::Create("Radar", car->transform)->AddComponent<OvertakeChecker>();
  }
  const float length = 40.0f * crossings;
  // Starts ahead of the first stop volume, which is centred at -12.
  float z = -20;
  for (auto _ : state) {
    z += 0.25f;  // 45 km/h at 50 frames a second
    // A lap is about 1680 frames with 10 crossings and 6480 with 40.
    if (z > length) {
      z = -20;
      state.PauseTiming();
      // Runs in the baseline too. Crossings come back as whole objects, stop volumes only through
      // their colliders.
      for (GameObject* o : crossingObjects) o->SetActive(true);
      for (BoxCollider* b : stopVolumes) b->SetEnabled(true);
      state.ResumeTiming();
    }
    car->transform->SetPosition({0, 0, z});
    engine.Tick(0.02f);
  }
  state.SetLabel(std::to_string(crossings) + " crossings, 60 traffic boxes, " +
                 (detectors ? "with the detectors" : "without detectors (baseline)"));
}
// Each pair is crossings, then detectors off or on; subtract the 0 row from the 1 row of equal
// length to get the rules' cost.
BENCHMARK(BM_RulesFrame)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
