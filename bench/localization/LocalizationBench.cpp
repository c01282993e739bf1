// Looking up and upper-casing a text, as every label and score message does.
#include <benchmark/benchmark.h>

#include "localization/Localizator.h"

namespace {

// The language is chosen and the table reloaded before the loop, so the timing covers the lookup
// alone.
void BM_GetString(benchmark::State& state) {
  pv::Localizator::SetLanguage(static_cast<int>(state.range(0)));
  pv::Localizator::Instance().Reload();
  for (auto _ : state)
    benchmark::DoNotOptimize(pv::Localizator::Instance().GetString(pv::LANG::Key::OVERTAKE_BLINKER_WRONG));
}
BENCHMARK(BM_GetString)->Arg(0)->Arg(1)->Arg(8)->Arg(9);

void BM_LoadTable(benchmark::State& state) {
  for (auto _ : state) {
    // A new table each time, so that Load is not timed on one already filled by the iteration
    // before.
    auto table = pv::Localizator::CreateTable(static_cast<pv::Localizator::Language>(state.range(0)));
    table->Load();
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_LoadTable)->Arg(0)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
