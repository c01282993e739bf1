// One frame of the engine over many objects, each with one component that updates.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

struct Spinner : pv::Component {
  float angle = 0;
  void Update() override { angle += pv::Time::DeltaTime(); }
};

void BM_FrameOverObjects(benchmark::State& state) {
  pv::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) pv::GameObject::Create("o")->AddComponent<Spinner>();
  engine.Tick(0.02f);  // Start
  for (auto _ : state) engine.Tick(0.02f);
  state.SetItemsProcessed(state.iterations() * n);
  // Inverted rate of objects scaled by 1e-9: the printed "s" figure reads as nanoseconds per object.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
