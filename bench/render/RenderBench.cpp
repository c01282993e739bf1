// Frames a second of the sandbox town grown to 2,000 houses and 50 cars at 1280x720, drawn
// off-screen through EGL (Mesa llvmpipe here), and the cost of the in-game interface over it.
// LP_NUM_THREADS limits llvmpipe's threads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "ProcessMemory.h"
#include "art/ArtMeshes.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDBuilder.h"
#include "localization/TextLocalizator.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIPainter.h"
#include "sandbox/SandboxComponents.h"
#include "sandbox/SandboxDriver.h"
#include "sandbox/SandboxFollowCamera.h"
#include "sandbox/TownBuilder.h"

using namespace pv;

namespace {

struct Town {
  std::shared_ptr<EglContext> context;
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  int buildings = 0, cars = 0;

  bool Build(int width, int height, bool withInterface = false) {
    auto created = EglContext::Create(false);
    if (!created) return std::fprintf(stderr, "no off-screen GL: %s\n", created.error().c_str()), false;
    context = std::move(*created);
    engine = std::make_unique<Engine>();
    RegisterRenderComponents();
    RegisterSandboxComponents();
    RegisterArtMeshes();
    engine->GetAssets().AddRootBack(PV_SOURCE_ASSETS);
    engine->AddModule<InputModule>();
    renderer = &engine->AddModule<Renderer>(false);
    renderer->KeepAlive(context);
    renderer->UseOffscreenScreen(width, height);
    engine->Scenes().RegisterScene("bench_town", [](Scene& s) {
      s.CreateObject("Render Settings")->AddComponent<RenderSettings>();
      GameObject* sun = s.CreateObject("Sun");
      sun->transform->SetRotation(math::Euler(48, -35, 0));
      sun->AddComponent<Light>()->intensity = 0.85f;
      GameObject* ground = s.CreateObject("Ground");
      ground->transform->SetLocalScale({1600, 1, 1600});
      auto* g = ground->AddComponent<MeshRenderer>();
      g->mesh = "Plane";
      g->color = {0.36f, 0.52f, 0.26f, 1};
      auto* town = s.CreateObject("Town")->AddComponent<TownBuilder>();
      town->blocksX = town->blocksZ = 10;
      town->buildingsPerSide = 4;  // 16 along the sides and 4 on the corners of 100 blocks
      town->parkedCars = 49;
      town->signs = 12;
      town->seed = 3;
      // Instantiated under an object of the scene being built, so it lives in that scene.
      GameObject* player = s.CreateObject("Player");
      GameObject* car = Instantiate(Resources::Get().Load("Sandbox/Car"), {2.3f, 0.05f, -100},
                                    math::Identity(), player->transform);
      car->name = "Car";
      car->AddComponent<SandboxDriver>();
      GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      auto* c = cam->AddComponent<Camera>();
      c->farClipPlane = 600;
      cam->AddComponent<SandboxFollowCamera>()->target = car->transform;
      return true;
    });
    engine->Scenes().RegisterScene("bench_hud", [](Scene& s) {
      // The game's interface as a drive shows it: driving controls, score, signs and a banner.
      auto* ui = s.CreateObject("Canvas")->AddComponent<GameUI>();
      HUDBuilder::BuildInterface(*ui, [](Button&, HUDBuilder::Press) {});
      ui->panelSteeringArrows->SetActive(true);
      ui->panelAutoTransmission->SetActive(true);
      GameObject* score = s.CreateObject("Score");
      score->AddComponent<Canvas>();
      HUDBuilder::Banner banner = HUDBuilder::BuildBanner(score, 20, 72, 30);
      banner.root->SetActive(true);
      banner.message->text = "-50 得分 限速:你太快了!";
      banner.icon->text = "\u2716";
      return true;
    });
    engine->Scenes().LoadScene("bench_town");
    if (withInterface) engine->Scenes().LoadScene("bench_hud", SceneManager::LoadMode::ADDITIVE);
    engine->RunFrames(3, 0.02f);
    auto* town = GameObject::FindObjectOfType<TownBuilder>();
    buildings = town ? town->BuildingCount() : 0;
    cars = town ? town->CarCount() + 1 : 0;
    return renderer->IsReady();
  }
};

// CPU time of the whole process, llvmpipe's threads included: on a shared machine this shows the
// work a frame costs more steadily than the wall clock does.
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Reports the process CPU time per iteration since `start`, in milliseconds.
void ReportCpu(benchmark::State& state, double start) {
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - start) * 1e3 / static_cast<double>(state.iterations());
}

void Report(benchmark::State& state, const Town& t) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["buildings"] = t.buildings;
  state.counters["cars"] = t.cars;
  state.counters["draws"] = t.renderer->LastStats().drawCalls;
  state.counters["instances"] = t.renderer->LastStats().instances;
  state.counters["culled"] = t.renderer->LastStats().culled;
  state.counters["occluded"] = t.renderer->LastStats().occluded;
  state.counters["triangles"] = static_cast<double>(t.renderer->LastStats().triangles);
  state.counters["vertices"] = static_cast<double>(t.renderer->LastStats().vertices);
  // Read after the frames: memory that grows a frame shows here, not only in a long run.
  const bench::ProcessMemory memory = bench::ProcessMemory::Now();
  state.counters["rss_mb"] = memory.residentMb;
  state.counters["peak_mb"] = memory.peakMb;
}

// Drawing alone: the cameras of one frame, finished on the GPU. This is what a window gets, as
// llvmpipe's swap waits for the frame.
void BM_RenderTown1280x720(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720)) return state.SkipWithError("no off-screen GL");
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    t.renderer->RenderFrame();
    glFinish();
  }
  ReportCpu(state, cpu);
  Report(state, t);
}
BENCHMARK(BM_RenderTown1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The same drawing with the in-game interface over it: the difference to the above is what the
// interface adds to a frame (one finish covers both passes, as one swap does in a window).
void BM_RenderTownWithInterface1280x720(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720, true)) return state.SkipWithError("no off-screen GL");
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    t.renderer->RenderFrame();
    glFinish();
  }
  ReportCpu(state, cpu);
  Report(state, t);
}
BENCHMARK(BM_RenderTownWithInterface1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The same with a frame in flight, as a game loop swapping without waiting: the next frame is
// prepared while llvmpipe's threads still shade the last one (the renderer itself waits for the
// frame before at the end of each frame, which bounds the driver's memory).
void BM_RenderTownPipelined1280x720(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720)) return state.SkipWithError("no off-screen GL");
  for (auto _ : state) t.renderer->RenderFrame();
  glFinish();
  Report(state, t);
}
BENCHMARK(BM_RenderTownPipelined1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A whole frame: the car driving, the camera following, then the picture, with or without the
// in-game interface drawn over it.
void FrameTown(benchmark::State& state, bool withInterface) {
  Town t;
  if (!t.Build(1280, 720, withInterface)) return state.SkipWithError("no off-screen GL");
  Input::SimulateKey(Input::Key::UP, true);
  Transform* car = GameObject::Find("Car")->transform;
  for (auto _ : state) {
    t.engine->Tick(0.02f);
    glFinish();
    // Back to the start before the end of the street, so that every frame shows the town.
    Vector3 p = car->Position();
    if (p.z > 150) car->SetPosition({p.x, p.y, p.z - 250});
  }
  Report(state, t);
}

void BM_FrameTown1280x720(benchmark::State& state) {
  FrameTown(state, false);
}
BENCHMARK(BM_FrameTown1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_FrameTownWithInterface1280x720(benchmark::State& state) {
  FrameTown(state, true);
}
BENCHMARK(BM_FrameTownWithInterface1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The interface alone, as one frame of a drive costs it: the painter's layout and triangles, with
// a changing speed on the dial (CPU), and then those triangles drawn and finished (llvmpipe).
// Blended pixels the rasteriser shades, as screens' worth (overdraw counts each layer).
double BlendedScreens(const UIDrawList& list, int width, int height) {
  double area = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const UIVertex &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                   &c = list.vertices[list.indices[i + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area / (static_cast<double>(width) * height);
}

void BM_InterfacePaint(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720, true)) return state.SkipWithError("no off-screen GL");
  UIDrawList list;
  Text* speed = GameObject::Find("Canvas/CanvasKVR/Speedometer/Speed")->GetComponent<Text>();
  int k = 0;
  for (auto _ : state) {
    speed->text = std::to_string(k++ % 120);
    UIPainter::Paint(list);
    benchmark::DoNotOptimize(list.indices.data());
  }
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  state.counters["runs"] = static_cast<double>(list.runs.size());
  state.counters["screens"] = BlendedScreens(list, 1280, 720);
}
BENCHMARK(BM_InterfacePaint)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_InterfaceDraw1280x720(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720, true)) return state.SkipWithError("no off-screen GL");
  InterfaceRenderer* ui = t.renderer->Interface();
  Text* speed = GameObject::Find("Canvas/CanvasKVR/Speedometer/Speed")->GetComponent<Text>();
  int k = 0;
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    speed->text = std::to_string(k++ % 120);
    ui->Draw(1280, 720);
    glFinish();
  }
  ReportCpu(state, cpu);
}
BENCHMARK(BM_InterfaceDraw1280x720)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

// Where the interface pass spends llvmpipe's time: 0 the whole pass, 1 with the rasteriser
// discarding (vertex stage only), 2 clipped to an 8x8 corner (set-up without shading).
void BM_InterfaceDrawSplit1280x720(benchmark::State& state) {
  Town t;
  if (!t.Build(1280, 720, true)) return state.SkipWithError("no off-screen GL");
  InterfaceRenderer* ui = t.renderer->Interface();
  Text* speed = GameObject::Find("Canvas/CanvasKVR/Speedometer/Speed")->GetComponent<Text>();
  const int64_t mode = state.range(0);
  if (mode == 1) glEnable(GL_RASTERIZER_DISCARD);
  if (mode == 2) glEnable(GL_SCISSOR_TEST), glScissor(0, 0, 8, 8);
  int k = 0;
  const double cpu = ProcessCpuSeconds();
  for (auto _ : state) {
    speed->text = std::to_string(k++ % 120);
    ui->Draw(1280, 720);
    glFinish();
  }
  ReportCpu(state, cpu);
  state.counters["screens"] = BlendedScreens(ui->LastList(), 1280, 720);
  glDisable(GL_RASTERIZER_DISCARD);
  glDisable(GL_SCISSOR_TEST);
}
BENCHMARK(BM_InterfaceDrawSplit1280x720)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

// The floor under every frame: clearing and shading the sky over the whole picture.
void BM_RenderSkyOnly1280x720(benchmark::State& state) {
  auto created = EglContext::Create(false);
  if (!created) return state.SkipWithError("no off-screen GL");
  std::shared_ptr<EglContext> context = std::move(*created);
  Engine engine;
  Renderer& r = engine.AddModule<Renderer>(false);
  r.KeepAlive(context);
  r.UseOffscreenScreen(1280, 720);
  GameObject::Create("Camera")->AddComponent<Camera>();
  engine.Tick(0.02f);
  for (auto _ : state) {
    r.RenderFrame();
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSkyOnly1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

BENCHMARK_MAIN();
