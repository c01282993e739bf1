// How long the menus take, drawn off-screen at 1280x720 with the game's real assets:
//   BM_StartToMainMenu  a fresh engine with every module, to the first drawn frame of a started
//                       main menu (the budget is 0.5 s; the process start itself is not included);
//   BM_ScreenChange     from one screen to the next until the new one has started and is drawn
//                       (the budget is 0.2 s per change);
//   BM_PlatePicture     drawing one number plate's picture (once per plate text; argument 0 for
//                       the Chinese default, 1 for a Latin plate).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CommandLine.h"
#include "Setup.h"
#include "core/Prefs.h"
#include "menus/MainMenu.h"
#include "platform/engine/Engine.h"
#include "platform/render/EglContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextPicture.h"
#include "platform/scene/SceneManager.h"
#include "services/ReviewController.h"

namespace pv {
namespace {

std::shared_ptr<EglContext> Context() {
  static std::shared_ptr<EglContext> context = [] {
    auto created = EglContext::Create(false);
    return created ? std::shared_ptr<EglContext>(std::move(*created)) : nullptr;
  }();
  return context;
}

struct Game {
  Engine engine;
  Renderer* renderer = nullptr;
  bool Start() {
    static const bool registered = (RegisterAllComponents(), true);
    (void)registered;
    if (!Context()) return false;
    CommandLine cl;
    cl.headless = true;
    engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
    engine.GetAssets().AddRootBack(PV_GENERATED_ASSETS);
    InstallModules(engine, cl);
    renderer = &engine.AddModule<Renderer>(false);
    renderer->KeepAlive(Context());
    renderer->UseOffscreenScreen(1280, 720);
    return true;
  }
  // Loads the scene and runs frames until it is active and has had one drawn frame.
  bool Show(const std::string& scene) {
    engine.Scenes().LoadScene(scene);
    for (int i = 0; i < 10; ++i) {
      engine.Tick(0.02f);
      Scene* active = engine.Scenes().GetActiveScene();
      if (active && active->Name() == scene && !engine.Scenes().HasPendingLoads()) {
        engine.Tick(0.02f);
        benchmark::DoNotOptimize(renderer->ReadScreen());
        return true;
      }
    }
    return false;
  }
};

void Quiet() {
  Prefs::SetBackend(nullptr);
  ReviewController::IsStartRegistered = true;
}

void BM_StartToMainMenu(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    Game game;
    if (!game.Start()) return state.SkipWithError("no off-screen GL");
    if (!game.Show("main") || !MainMenu::Instance) return state.SkipWithError("the main menu did not open");
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ScreenChange(benchmark::State& state) {
  Quiet();
  static const char* const FLOW[] = {"main", "vehicle_select", "map_select", "level_select"};
  const std::string to = FLOW[state.range(0)];
  const std::string from = FLOW[state.range(0) == 0 ? 1 : state.range(0) - 1];
  Game game;
  if (!game.Start()) return state.SkipWithError("no off-screen GL");
  for (auto _ : state) {
    state.PauseTiming();
    game.Show(from);
    state.ResumeTiming();
    if (!game.Show(to)) return state.SkipWithError("the screen did not open");
  }
  state.SetLabel(from + " -> " + to);
}
BENCHMARK(BM_ScreenChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PlatePicture(benchmark::State& state) {
  const std::string text = state.range(0) == 0 ? "冒险家" : "PV 842 ZG";
  for (auto _ : state) {
    PixelImage img = TextPicture::Draw(text, 240, 50, Color::Black(), Color::White(), 4);
    benchmark::DoNotOptimize(img.pixels.data());
  }
}
BENCHMARK(BM_PlatePicture)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
