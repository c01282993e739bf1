// A generated lesson in the game scene, drawn off-screen at 1280x720 (Mesa llvmpipe here):
//   lesson_bench [MAP LEVEL [FRAMES [PICTURE.png]]]   (default: the city's final exam, 300 frames)
// prints the wall time to read the map and lesson scenes (headless), the wall time from loading
// "game" to the car standing at the start (map, lesson and car loaded, the first frames drawn), the
// resident memory then and again after all frames drawn (so that growth a frame shows), and the
// frames a second of drawing the start view; with a picture name it also writes the last frame.
// LP_NUM_THREADS limits llvmpipe's threads. The CPU time of all threads per drawn frame (llvmpipe's
// included) moves less with the machine's load than the frames a second do, and the draw calls,
// instances and triangles not at all. Last, the interface's cost a frame: the frames with it less
// those without it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Setup.h"
#include "core/MapSelector.h"
#include "core/PlayerSelection.h"
#include "core/VehicleData.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "player/Player.h"
#include "render/ProcessMemory.h"

using namespace pv;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// CPU time of all threads of this process so far, in seconds.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

}  // namespace

int main(int argc, char** argv) {
  int map = argc > 2 ? std::atoi(argv[1]) : 0;
  int level = argc > 2 ? std::atoi(argv[2]) : 23;
  int frames = argc > 3 ? std::atoi(argv[3]) : 300;
  std::string picture = argc > 4 ? argv[4] : "";
  auto created = EglContext::Create(false);
  if (!created) return std::fprintf(stderr, "no off-screen GL: %s\n", created.error().c_str()), 1;
  std::shared_ptr<EglContext> context = std::move(*created);
  RegisterAllComponents();
  CommandLine cl;
  cl.headless = true;
  // The scene files alone: the map and the lesson read, built and woken, headless.
  double sceneSeconds = 0;
  {
    Engine probe;
    probe.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
    probe.GetAssets().AddRootBack(PV_GENERATED_ASSETS);
    InstallModules(probe, cl);
    auto s0 = Clock::now();
    probe.Scenes().LoadScene(MapSelector::GetMapName(map));
    probe.Tick(0.02f);
    probe.Scenes().LoadScene(MapSelector::GetMapLevelPrefix(map) + "L" + std::to_string(level),
                             SceneManager::LoadMode::ADDITIVE);
    probe.Tick(0.02f);
    sceneSeconds = Seconds(s0, Clock::now());
  }
  Engine engine;
  engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
  engine.GetAssets().AddRootBack(PV_GENERATED_ASSETS);
  InstallModules(engine, cl);
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(context);
  renderer.UseOffscreenScreen(1280, 720);
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  PlayerSelection::Instance().map = map;
  PlayerSelection::Instance().level = level;
  PlayerSelection::Instance().vehicle = VehicleData::VehicleIndex::GOLF_GTI;

  auto t0 = Clock::now();
  engine.Scenes().LoadScene("game");
  int loadFrames = 0;
  while (!Player::Instance && loadFrames < 500) {
    engine.Tick(0.02f);
    ++loadFrames;
  }
  auto t1 = Clock::now();
  if (!Player::Instance) return std::fprintf(stderr, "the car never spawned\n"), 1;
  const bench::ProcessMemory atStart = bench::ProcessMemory::Now();
  int drawnAfterStart = 0;
  auto tick = [&] {
    engine.Tick(0.02f);
    ++drawnAfterStart;
  };
  for (int i = 0; i < 20; ++i) tick();  // the camera settles behind the car
  double c2 = CpuSeconds();
  auto t2 = Clock::now();
  for (int i = 0; i < frames; ++i) tick();
  renderer.ReadScreen();  // waits for the last frame
  auto t3 = Clock::now();
  double cpuPerFrame = 1000.0 * (CpuSeconds() - c2) / frames;
  // The interface's share of a frame: blocks with and without the canvases, taken in turn so that
  // both see the same load on the machine.
  const std::vector<Canvas*> canvases = Canvas::All();
  double withSeconds = 0, withoutSeconds = 0;
  int block = std::max(frames / 10, 1);
  for (int round = 0; round < 10; ++round)
    for (bool on : {true, false}) {
      for (Canvas* c : canvases) c->SetEnabled(on);
      tick();  // the change of state stays out of the timing
      renderer.ReadScreen();
      auto b0 = Clock::now();
      for (int i = 0; i < block; ++i) tick();
      renderer.ReadScreen();
      (on ? withSeconds : withoutSeconds) += Seconds(b0, Clock::now());
    }
  for (Canvas* c : canvases) c->SetEnabled(true);
  double interfaceMs = 1000.0 * (withSeconds - withoutSeconds) / (10.0 * block);
  // One more frame counting its shaded pixels, which waits for the rasteriser: not timed.
  renderer.CountShadedPixels(true);
  tick();
  renderer.CountShadedPixels(false);
  const auto& s = renderer.LastStats();
  const bench::ProcessMemory atEnd = bench::ProcessMemory::Now();
  std::printf(
      "map %d lesson %d: scenes read in %.3f s, game to the car at the start in %.3f s (%d frames drawn), "
      "resident %.1f MB (peak %.1f MB), after %d more frames resident %.1f MB (peak %.1f MB), "
      "%.1f frames/s at 1280x720 "
      "(%.1f ms CPU a frame; %d draw calls, %d instances, %zu triangles, %zu vertices, %d culled, %d "
      "occluded, %.2f Mpixels shaded); the interface %.2f ms a frame (%.1f / %.1f frames/s with / without "
      "it, in turns), %d errors\n",
      map, level, sceneSeconds, Seconds(t0, t1), loadFrames, atStart.residentMb, atStart.peakMb,
      drawnAfterStart, atEnd.residentMb, atEnd.peakMb, frames / Seconds(t2, t3), cpuPerFrame, s.drawCalls,
      s.instances, s.triangles, s.vertices, s.culled, s.occluded, s.shadedPixels / 1e6, interfaceMs,
      10.0 * block / withSeconds, 10.0 * block / withoutSeconds, Log::ErrorCount());
  if (!picture.empty() && !PixelImage::WritePng(picture, renderer.ReadScreen())) return 1;
  return Log::ErrorCount() == 0 ? 0 : 1;
}
