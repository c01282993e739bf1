// The highway test lesson in the game scene, headless: the car is driven round the looped road at
// about 70 km/h by a small steering autopilot while the traffic generator keeps its pool on the
// road. After a warm-up that fills the road, each iteration runs one minute of game time and
// reports how many times faster than real time that is and how many traffic cars were on the road;
// traffic:0 is the same drive with the generator switched off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "Setup.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/controller/GameController.h"
#include "core/controller/GameScene.h"
#include "core/hud/GameUI.h"
#include "highway/HighwayGameController.h"
#include "highway/HighwayTrafficController.h"
#include "multiplayer/ReplayFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "services/NativeHandler.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
constexpr float DT = 0.02f;
constexpr int MINUTE = 3000;  // frames

// Steers for the reference path's waypoint after the nearest one and holds about 70 km/h.
void Autopilot(const HighwayGameController& highway, KVR_CarController& car, DirectCarInput& input,
               int& nearest) {
  const Transform* t = car.transform;
  const auto d = [&](int i) { return math::SqrMagnitude(highway.WaypointPosition(i) - t->Position()); };
  while (d(nearest + 1) < d(nearest)) ++nearest;
  const Vector3 to = highway.WaypointPosition(nearest + 2) - t->Position();
  const Vector3 local = t->InverseTransformDirection(to);
  const float angle = std::atan2(local.x, local.z);
  input.value.steering = std::clamp(angle * 2.5f, -1.f, 1.f);
  input.value.throttle = car.GetComponent<Player>()->CurrentSpeedKmh() < 70 ? 0.6f : 0;
}

void BM_HighwayLesson(benchmark::State& state) {
  Log::Sink previous = Log::SetSink([](Log::Level, std::string_view, std::string_view) {});
  const fs::path dir = fs::temp_directory_path() / "pv-bench-highway";
  fs::create_directories(dir);
  ReplayFile::SetDataFolder(dir.string());
  Prefs::SetBackend(nullptr);
  PlayerData::Reset();
  PlayerSelection::Reset();
  NativeHandler::Reset();
  RegisterAllComponents();
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  engine.AddModule<AudioSystem>();
  engine.GetAssets().AddRootBack(PAVOLETTE_TEST_ASSETS);
  engine.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
  GameScene::Register(engine);
  PlayerSelection& selection = PlayerSelection::Instance();
  selection.gameMode = PlayerSelection::GameMode::CAREER;
  selection.map = 2;
  selection.level = 0;
  selection.vehicle = VehicleData::VehicleIndex::GOLF_GTI;
  engine.Scenes().LoadScene("game");
  auto waiting = [] {
    GameUI* ui = GameUI::Instance;
    return ui && ui->panelStart && ui->panelStart->ActiveInHierarchy() && Player::Instance &&
           GameController::Instance;
  };
  for (int i = 0; i < 500 && !waiting(); ++i) engine.Tick(DT);
  auto* highway = GameObject::FindObjectOfType<HighwayGameController>();
  auto* traffic = GameObject::FindObjectOfType<HighwayTrafficController>();
  if (!Player::Instance || !GameController::Instance || !highway || !traffic) {
    state.SkipWithError("the highway lesson did not start");
    Log::SetSink(previous);
    return;
  }
  if (state.range(0) == 0) traffic->SetEnabled(false);  // the lesson without its traffic, to compare
  GameController::Instance->OnStartGameClicked();
  KVR_CarController& car = *Player::Instance->carController;
  DirectCarInput input;
  car.SetInputSource(&input);
  int nearest = 0;
  auto drive = [&](int frames, int& activeSum, int& activeMin) {
    for (int i = 0; i < frames; ++i) {
      Autopilot(*highway, car, input, nearest);
      engine.Tick(DT);
      activeSum += traffic->ActiveCount();
      activeMin = std::min(activeMin, traffic->ActiveCount());
    }
  };
  int sum = 0, min = 1 << 20;
  drive(2 * MINUTE, sum, min);  // warm-up: the road fills
  double wall = 0;
  long frames = 0;
  sum = 0;
  min = 1 << 20;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    drive(MINUTE, sum, min);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames += MINUTE;
  }
  state.counters["faster_than_real_time"] = wall > 0 ? frames * DT / wall : 0;
  state.counters["active_mean"] = frames ? static_cast<double>(sum) / frames : 0;
  state.counters["active_min"] = min;
  state.counters["failed"] = GameController::Instance->levelFailed ? 1 : 0;
  state.counters["laps"] = static_cast<double>(highway->currentWPNoMod) / std::max(highway->WpCount(), 1);
  car.SetInputSource(nullptr);
  ReplayFile::SetDataFolder("");
  fs::remove_all(dir);
  Log::SetSink(previous);
}
BENCHMARK(BM_HighwayLesson)->Unit(benchmark::kMillisecond)->Iterations(3)->ArgName("traffic")->Arg(0)->Arg(1);

}  // namespace
}  // namespace pv

BENCHMARK_MAIN();
