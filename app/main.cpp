// pavolette: the game, or with --headless the same game without window, renderer or sound.
#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Setup.h"
#include "core/play/HeadlessPlay.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/GameStorage.h"
#include "platform/store/PreferencesDump.h"
#include "platform/window/WindowRunner.h"

using namespace pv;

namespace {
constexpr const char* DEFAULT_SCENE = "sandbox";

int RunHeadless(Engine& engine, const CommandLine& cl, const std::string& scene) {
  auto op = engine.Scenes().LoadScene(scene);
  int frames = cl.frames < 0 ? 100 : cl.frames;
  int ran = 0;
  for (; ran < frames && !engine.QuitRequested(); ++ran) {
    engine.Tick(cl.dt);
    if (op->failed) break;
  }
  bool ok = !op->failed && Log::ErrorCount() == 0;
  std::printf("pavolette: scene %s, %d frames, %.2f s game time, %d errors: %s\n", scene.c_str(), ran,
              engine.TimeData().gameTime, Log::ErrorCount(), ok ? "ok" : "failed");
  return ok ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = CommandLine::Parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "pavolette: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  const CommandLine& cl = *parsed;
  if (cl.help) {
    std::printf("%s", CommandLine::Usage().c_str());
    return 0;
  }
  if (cl.version) {
    std::printf("pavolette %s\n", PAVOLETTE_VERSION);
    return 0;
  }
  const std::string dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
  if (cl.HasExtra("prefs-dump")) return DumpPreferences(dataDir);
  Log::SetVerbose(cl.verbose);
  GameStorage storage(dataDir);  // before the engine: it outlives every component that saves

  Engine::Settings settings;
  settings.headless = cl.headless;
  Engine engine(settings);
  for (const auto& dir : cl.assets) {
    if (!std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "pavolette: asset folder \"%s\" does not exist\n", dir.c_str());
      return 2;
    }
    engine.GetAssets().AddRootBack(dir);
  }
  engine.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
  engine.GetAssets().AddRootBack(PAVOLETTE_GENERATED_ASSET_DIR);

  RegisterAllComponents();
  InstallModules(engine, cl);
  std::string scene = cl.scene.empty() ? DEFAULT_SCENE : cl.scene;
  int width = 1280, height = 720;
  if (cl.HasExtra("size") && !ParseSize(cl.Extra("size"), width, height)) {
    std::fprintf(stderr, "pavolette: --size wants WIDTHxHEIGHT, like 1280x720\n");
    return 2;
  }
  if (cl.headless && cl.HasExtra("play"))
    return HeadlessPlay::Main(
        engine,
        [&cl](const std::string& name) {
          return cl.HasExtra(name) ? std::optional(cl.Extra(name)) : std::nullopt;
        },
        cl.dt);
  if (cl.headless && cl.HasExtra("screenshot"))
    return RunScreenshot(engine, scene,
                         {cl.Extra("screenshot"), width, height, cl.frames < 0 ? 60 : cl.frames, cl.dt});
  if (!cl.headless)
    return RunWindowed(engine, scene,
                       {"Pavolette", width, height, cl.HasExtra("fullscreen"), true, cl.frames});
  return RunHeadless(engine, cl, scene);
}
