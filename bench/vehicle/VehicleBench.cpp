// Cost of one fixed step per car: the car controllers, their wheel rays and their share of the
// physics step, with N cars circling on a flat ground. "per_car" is the time of one step divided
// by the number of cars.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/KVR_CarBuilder.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/VehicleComponents.h"

namespace pv {
namespace {

struct Fleet {
  explicit Fleet(int n) {
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    engine.AddModule<PhysicsWorld>();
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    inputs.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      GameObject* root = GameObject::Create("Car");
      root->transform->SetPosition(Vector3((i % 8) * 40.0f, 0, (i / 8) * 40.0f));
      KVR_CarController* car = KVR_CarBuilder::BuildDefaultCar(*root);
      car->StartEngine();
      car->canControl = true;
      inputs[i].value.throttle = 0.4f;
      inputs[i].value.steering = 0.5f;
      car->SetInputSource(&inputs[i]);
    }
    // Settle and get rolling, so the measured steps are steady driving.
    engine.RunFrames(200, Time::FIXED_DELTA_TIME);
  }
  Engine engine;
  std::vector<DirectCarInput> inputs;
};

void BM_FixedStepPerCar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Fleet fleet(n);
  for (auto _ : state) fleet.engine.Tick(Time::FIXED_DELTA_TIME);
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStepPerCar)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(240)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
