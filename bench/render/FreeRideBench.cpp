// Free ride on a generated world, drawn off-screen at 1280x720 (Mesa llvmpipe here), on foot
// beside the car with the HUD and the live minimap:
//   free_ride_bench [MAP [FRAMES [PICTURE.png]]]   (default: the city, 300 frames)
// prints the frames a second with the minimap and, for comparison, with the minimap camera off,
// the resident memory after all that drawing, and the machine's load average; with a picture name it also
// writes the last frame with the minimap. LP_NUM_THREADS limits llvmpipe's threads.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "ProcessMemory.h"
#include "Setup.h"
#include "core/PlayerSelection.h"
#include "core/VehicleData.h"
#include "core/controller/GameController.h"
#include "freeride/PlayerIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"

using namespace pv;

namespace {

double FramesPerSecond(Engine& engine, Renderer& renderer, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
  renderer.ReadScreen();  // waits for the last frame
  return frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// CPU time of all threads of this process so far (llvmpipe's included), in seconds: it moves less
// with the machine's load than the frames a second do.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

}  // namespace

int main(int argc, char** argv) {
  int map = argc > 1 ? std::atoi(argv[1]) : 0;
  int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  std::string picture = argc > 3 ? argv[3] : "";
  auto created = EglContext::Create(false);
  if (!created) return std::fprintf(stderr, "no off-screen GL: %s\n", created.error().c_str()), 1;
  std::shared_ptr<EglContext> context = std::move(*created);
  RegisterAllComponents();
  CommandLine cl;
  cl.headless = true;
  Engine engine;
  engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
  engine.GetAssets().AddRootBack(PV_GENERATED_ASSETS);
  InstallModules(engine, cl);
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(context);
  renderer.UseOffscreenScreen(1280, 720);
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = PlayerSelection::GameMode::FREE_RIDE;
  sel.map = map;
  sel.vehicle = VehicleData::VehicleIndex::GOLF_GTI;
  engine.Scenes().LoadScene("game");
  for (int i = 0; i < 500 && !(Player::Instance && GameController::Instance->character); ++i)
    engine.Tick(0.02f);
  if (!Player::Instance) return std::fprintf(stderr, "the car never spawned\n"), 1;
  for (int i = 0; i < 20; ++i) engine.Tick(0.02f);  // the follow camera settles
  const double load = LoadAverage();
  const double c0 = CpuSeconds();
  const double withMap = FramesPerSecond(engine, renderer, frames);
  const double cpuPerFrame = 1000.0 * (CpuSeconds() - c0) / frames;
  // Three more frames, untimed, counting their shaded pixels (the minimap draws in one of three);
  // the counts are those of the frame with the minimap.
  Renderer::Stats s;
  double pixels = 0;
  renderer.CountShadedPixels(true);
  for (int i = 0; i < 3; ++i) {
    engine.Tick(0.02f);
    pixels += renderer.LastStats().shadedPixels / 3.0;
    if (renderer.LastStats().cameras >= s.cameras) s = renderer.LastStats();
  }
  renderer.CountShadedPixels(false);
  if (!picture.empty() && !PixelImage::WritePng(picture, renderer.ReadScreen())) return 1;
  GameObject* minimap = GameObject::Find(PlayerIndicator::MINIMAP_CAMERA);
  if (minimap) minimap->SetActive(false);
  const double withoutMap = FramesPerSecond(engine, renderer, frames);
  const bench::ProcessMemory memory = bench::ProcessMemory::Now();
  std::printf(
      "free ride on map %d at 1280x720: %.1f frames/s with the minimap (%.1f ms CPU a frame; %d cameras, %d "
      "draw calls, %d instances, %zu triangles, %zu vertices, %d culled, %d occluded; %.2f Mpixels shaded a "
      "frame), %.1f without it; resident %.1f MB after the drawing (peak %.1f MB); "
      "load average %.1f; %d errors\n",
      map, withMap, cpuPerFrame, s.cameras, s.drawCalls, s.instances, s.triangles, s.vertices, s.culled,
      s.occluded, pixels / 1e6, withoutMap, memory.residentMb, memory.peakMb, load, Log::ErrorCount());
  return Log::ErrorCount() == 0 ? 0 : 1;
}
