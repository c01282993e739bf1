// What a checked reference costs over a raw pointer: reading the local position of 10,000 objects
// through each.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace {

// Both instantiations run this same loop, so the gap between their timings is the cost of the
// holder's own dereference.
template <class Holder>
void ReadThrough(benchmark::State& state) {
  pv::Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<Holder> targets;
  for (int i = 0; i < n; ++i) targets.push_back(pv::GameObject::Create("o")->transform);
  // The objects are created before the loop, so only the reads are timed.
  for (auto _ : state) {
    float sum = 0;
    for (const Holder& t : targets) sum += t->LocalPosition().x;
    // Using the sum keeps the compiler from dropping the reads as dead code.
    benchmark::DoNotOptimize(sum);
  }
  // Counts one item per read, 10,000 an iteration.
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadThroughPointer(benchmark::State& state) {
  ReadThrough<pv::Transform*>(state);
}
void BM_ReadThroughRef(benchmark::State& state) {
  ReadThrough<pv::Ref<pv::Transform>>(state);
}
BENCHMARK(BM_ReadThroughPointer)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadThroughRef)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
