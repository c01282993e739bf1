// 10,000 preference writes followed by one flush, into a fresh store and over existing keys; and
// what a start pays to open the store of a played game (and close it again).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/TempFolder.h"

namespace {
constexpr int WRITES = 10000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < WRITES; ++i) keys.push_back("country_level_stars_" + std::to_string(i));
  return keys;
}

void BM_WritesThenFlushNewKeys(benchmark::State& state) {
  auto keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    auto tmp = std::make_unique<pv::TempFolder>();
    pv::PreferenceStore store;
    store.Open(tmp->Path());
    state.ResumeTiming();
    for (int i = 0; i < WRITES; ++i) store.SetInt(keys[i], i);
    if (!store.Flush()) state.SkipWithError("flush failed");
    state.PauseTiming();
    store.Close();
    tmp.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * WRITES);
}
BENCHMARK(BM_WritesThenFlushNewKeys)->Unit(benchmark::kMillisecond);

void BM_WritesThenFlushExistingKeys(benchmark::State& state) {
  auto keys = Keys();
  pv::TempFolder tmp;
  pv::PreferenceStore store;
  store.Open(tmp.Path());
  for (int i = 0; i < WRITES; ++i) store.SetInt(keys[i], 0);
  store.Flush();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < WRITES; ++i) store.SetInt(keys[i], round);
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
  state.SetItemsProcessed(state.iterations() * WRITES);
}
BENCHMARK(BM_WritesThenFlushExistingKeys)->Unit(benchmark::kMillisecond);

// A run's open of an existing store (40 keys, some of them in the log) and its close, without a
// flush: what every start pays before the game reads a setting.
void BM_OpenAndClose(benchmark::State& state) {
  pv::TempFolder tmp;
  for (int run = 0; run < 4; ++run) {
    pv::PreferenceStore store;
    store.Open(tmp.Path());
    for (int i = 0; i < 40; ++i) store.SetInt("level_stars_" + std::to_string(i), (i + run) % 4);
    store.Flush();
  }
  for (auto _ : state) {
    pv::PreferenceStore store;
    if (!store.Open(tmp.Path()) || store.GetInt("level_stars_1") != 0) state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

// The cost the game pays per Set while it plays, before any flush.
void BM_WritesOnly(benchmark::State& state) {
  auto keys = Keys();
  pv::PreferenceStore store;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < WRITES; ++i) store.SetInt(keys[i], round);
  }
  state.SetItemsProcessed(state.iterations() * WRITES);
}
BENCHMARK(BM_WritesOnly)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
