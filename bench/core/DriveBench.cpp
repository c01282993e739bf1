// A whole headless drive of the test lesson (load the game scene, spawn, start, about 7 s of
// driving to a stop in the finish), also with its frames looked at, and the change into the game
// scene alone. The drive reports how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/controller/ControllerComponents.h"
#include "core/controller/GameScene.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDComponents.h"
#include "core/play/HeadlessPlay.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayFile.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/UIComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "services/NativeHandler.h"
#include "sound/SoundComponents.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

struct Run {
  // A folder of its own, so that two runs at once do not write into each other's.
  TempFolder folder;
  fs::path dir = folder.Path();
  Run() {
    ReplayFile::SetDataFolder(dir.string());
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    PlayerSelection::Reset();
    NativeHandler::Reset();
    RegisterUIComponents();
    RegisterAudioComponents();
    RegisterSoundComponents();
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    RegisterPlayerComponents();
    RegisterHUDComponents();
    RegisterControllerComponents();
  }
  ~Run() { ReplayFile::SetDataFolder(""); }
  void Install(Engine& engine) {
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<AudioSystem>();
    engine.GetAssets().AddRootBack(PAVOLETTE_TEST_ASSETS);
    GameScene::Register(engine);
  }
};

// Looks at the frames without drawing them: what only shapes the picture (the chase camera's
// placing) runs as under a window, so the two drives tell what resting it saves.
struct Watching : EngineModule {
  void OnRender() override {}
};

// state.range(0): 1 when a Watching module looks at the frames.
void BM_HeadlessDrive(benchmark::State& state) {
  Log::Sink previous = Log::SetSink([](Log::Level, std::string_view, std::string_view) {});
  Run run;
  fs::path track = run.dir / "track.json";
  std::ofstream(track) << R"({"inputs": [{"time": 0, "seatbelt": true}, {"time": 0.1, "throttle": 0.6},
                                         {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})";
  HeadlessPlay::Options options;
  options.inputFile = track.string();
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    Engine engine;
    run.Install(engine);
    if (state.range(0)) engine.AddModule<Watching>();
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto result = HeadlessPlay::Run(engine, options, error);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += engine.TimeData().gameTime;
    if (!result || result->outcome != "completed") state.SkipWithError("the drive did not complete");
  }
  state.counters["faster_than_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  Log::SetSink(previous);
}
BENCHMARK(BM_HeadlessDrive)->Arg(0)->Arg(1)->ArgName("watched")->Unit(benchmark::kMillisecond);

void BM_ChangeToGameScene(benchmark::State& state) {
  Log::Sink previous = Log::SetSink([](Log::Level, std::string_view, std::string_view) {});
  Run run;
  std::unique_ptr<Engine> engine;
  for (auto _ : state) {
    state.PauseTiming();
    engine.reset();  // the previous run's teardown is not part of the change
    engine = std::make_unique<Engine>();
    run.Install(*engine);
    PlayerSelection::Instance().vehicle = VehicleData::VehicleIndex::GOLF_GTI;
    state.ResumeTiming();
    engine->Scenes().LoadScene("game");
    // Until the start panel waits: the game scene, the map and the lesson loaded, the car spawned.
    for (int i = 0; i < 50 && !(GameUI::Instance && GameUI::Instance->panelStart->ActiveSelf()); ++i)
      engine->Tick(0.02f);
    if (!Player::Instance) state.SkipWithError("no car");
  }
  engine.reset();
  Log::SetSink(previous);
}
BENCHMARK(BM_ChangeToGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
