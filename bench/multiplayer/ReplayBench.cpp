// Writing and reading the replay of a drive: a sample every fifth frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "multiplayer/ReplayData.h"

namespace {

// Builds the synthetic drive that both benchmarks turn into JSON: a circle of radius 200 at a
// fixed height, with 12 samples for each second. Three minutes give 3 * 60 * 12 = 2160 samples.
// Nothing is random, so equal minutes give equal data.
pv::ReplayData Drive(int minutes) {
  pv::ReplayData d;
  d.playerId = "0123456789abcdef0123456789abcdef";
  d.playerName = "bench";
  d.licencePlate = "AB-123";
  int samples = minutes * 60 * 12;
  for (int i = 0; i < samples; ++i) {
    float t = i / 12.0f;
    d.Transforms.emplace_back(pv::Vector3(std::sin(t) * 200, 0.31f, std::cos(t) * 200),
                              pv::Quaternion(std::cos(t / 2), 0, std::sin(t / 2), 0), 0.0833333f);
  }
  return d;
}

void BM_ReplayToJSON(benchmark::State& state) {
  pv::ReplayData d = Drive(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = d.ToJSON();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // The same drive is written on each pass, so the size kept from the last one stands for them
  // all.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReplayToJSON)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ReplayFromJSON(benchmark::State& state) {
  // The text is made once, before the loop, so only the parsing is timed.
  std::string text = Drive(static_cast<int>(state.range(0))).ToJSON();
  for (auto _ : state) benchmark::DoNotOptimize(pv::ReplayData::FromJSON(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplayFromJSON)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
