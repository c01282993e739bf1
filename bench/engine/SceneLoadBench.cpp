// Loading and unloading a scene file of many flat objects, each with a component that references
// the next object, and a file of 64 MB: both costs must grow linearly with the object count. A
// load parses the file each time; loading it again unchanged takes the parsed document.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/DocumentCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/TempFolder.h"

namespace {

struct Link : pv::Component {
  pv::Ref<pv::GameObject> next;
  int number = 0;
};

// Writes scenes/flat.json with `count` root objects, or up to `bytes` of them when bytes > 0.
size_t WriteFlatScene(const std::filesystem::path& root, int count, size_t bytes = 0) {
  std::filesystem::create_directories(root / "scenes");
  std::ofstream out(root / "scenes/flat.json", std::ios::binary);
  out << "{\"objects\":[";
  size_t written = 0;
  int n = 0;
  for (;; ++n) {
    if (bytes > 0 ? written >= bytes : n >= count) break;
    std::string o =
        std::string(n ? "," : "") + "{\"name\":\"o" + std::to_string(n) +
        "\",\"position\":[1,2,3],\"components\":[{\"type\":\"BenchLink\",\"number\":" + std::to_string(n) +
        ",\"next\":\"o" + std::to_string(n + 1) + "\"}]}";
    out << o;
    written += o.size();
  }
  // The last reference needs a target.
  out << ",{\"name\":\"o" << n << "\"}]}";
  out.close();
  return static_cast<size_t>(n) + 1;
}

void Prepare(pv::Engine& engine, const pv::TempFolder& folder) {
  pv::ComponentRegistry::Get()
      .Register<Link>("BenchLink")
      .Field("next", &Link::next)
      .Field("number", &Link::number);
  engine.GetAssets().AddRootFront(folder.Path());
  engine.Scenes().RegisterScene("empty", [](pv::Scene&) { return true; });
}

void LoadAndTick(pv::Engine& engine, const char* name) {
  auto op = engine.Scenes().LoadScene(name);
  engine.Tick(0.02f);
  if (op->failed) throw std::runtime_error(op->error);
}

// `again`: the file is parsed before, and the load takes the kept document.
void LoadFlatScene(benchmark::State& state, bool again) {
  pv::TempFolder folder;
  pv::Engine engine;
  Prepare(engine, folder);
  size_t objects = WriteFlatScene(folder.Path(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    pv::DocumentCache::Get().Clear();
    if (again) {
      LoadAndTick(engine, "flat");
      LoadAndTick(engine, "empty");
    }
    state.ResumeTiming();
    LoadAndTick(engine, "flat");
    state.PauseTiming();
    LoadAndTick(engine, "empty");
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["us_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations() * objects) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_LoadFlatScene(benchmark::State& state) {
  LoadFlatScene(state, false);
}
BENCHMARK(BM_LoadFlatScene)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Within the size of the documents kept (a map's file): 10 000 objects are 0.9 MB.
void BM_LoadFlatSceneAgain(benchmark::State& state) {
  LoadFlatScene(state, true);
}
BENCHMARK(BM_LoadFlatSceneAgain)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UnloadFlatScene(benchmark::State& state) {
  pv::TempFolder folder;
  pv::Engine engine;
  Prepare(engine, folder);
  size_t objects = WriteFlatScene(folder.Path(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    LoadAndTick(engine, "flat");
    state.ResumeTiming();
    LoadAndTick(engine, "empty");
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["us_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations() * objects) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadFlatScene)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A 64 MB file: more objects than a load may create, so it is refused, after reading it whole.
void BM_Load64MbScene(benchmark::State& state) {
  pv::TempFolder folder;
  pv::Engine engine;
  Prepare(engine, folder);
  size_t objects = WriteFlatScene(folder.Path(), 0, (64u << 20) - 256);
  for (auto _ : state) {
    auto op = engine.Scenes().LoadScene("flat");
    engine.Tick(0.02f);
    benchmark::DoNotOptimize(op->failed);
    state.PauseTiming();
    LoadAndTick(engine, "empty");
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_Load64MbScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
