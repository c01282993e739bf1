#include "Game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "AssetFolder.h"
#include "CommandLine.h"
#include "Setup.h"
#include "core/Prefs.h"
#include "core/play/HeadlessPlay.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/RasterizerThreads.h"
#include "platform/store/GameStorage.h"
#include "platform/store/PreferencesDump.h"
#include "platform/system/Display.h"
#include "platform/window/OffscreenPicture.h"
#include "platform/window/WindowRunner.h"
#include "services/ServiceAddress.h"

namespace pv {

namespace {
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

int RunGame(int argc, char** argv, const WindowProgram& window) {
  std::string error;
  auto parsed = CommandLine::Parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "pavolette: %s\nsee pavolette --help for the flags\n", error.c_str());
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
  if (cl.Has("prefs-dump")) return DumpPreferences(dataDir);
  // Before the store is opened: the window program opens it itself.
  if (!cl.headless && window.hand) return window.hand(argv);
  Log::SetVerbose(cl.verbose);
  // A picture off screen: the GL driver loads on a thread of its own while the store opens and the
  // game registers its parts, and is waited for before the context is made.
  std::jthread driver;
  if (cl.headless && cl.Has("screenshot")) {
    RasterizerThreads::Apply();  // before a second thread runs: it sets the environment
    driver = std::jthread([] { EglContext::LoadDriver(); });
  }
  auto driverLoaded = [&driver] {
    if (driver.joinable()) driver.join();
  };
  GameStorage storage(dataDir);  // before the engine: it outlives every component that saves
  if (cl.Has("service")) ServiceAddress::Set(cl.Value("service"));  // checked by the parser; kept

  Engine::Settings settings;
  settings.headless = cl.headless;
  auto owned = std::make_unique<Engine>(settings);
  Engine& engine = *owned;
  // For a run that drew nothing when the process ends with _exit: the store, made before the
  // engine, still closes; the engine's objects are left as they stand.
  auto leaveStanding = [&] {
    if (window.exitsWithoutTeardown) (void)owned.release();
  };
  for (const auto& dir : cl.assets) engine.GetAssets().AddRootBack(dir);
  // One built-in folder only: an installed game never falls back to the source tree it was built
  // from, so a file missing from the installation shows up as missing.
  const std::filesystem::path builtIn =
      BuiltInAssetFolder(RunningBinary(), PAVOLETTE_ASSETS_FROM_BINARY, PAVOLETTE_ASSET_DIR);
  Log::Infof("assets", "built-in assets from ", builtIn.string());
  engine.GetAssets().AddRootBack(builtIn);
  // An uninstalled build reads the generated maps, lessons and cars from its build tree; an
  // installation has them in its one built-in folder.
  if (builtIn == std::filesystem::path(PAVOLETTE_ASSET_DIR))
    engine.GetAssets().AddRootBack(PAVOLETTE_GENERATED_ASSET_DIR);

  RegisterAllComponents();
  InstallModules(engine, cl);
  const std::string& scene = cl.scene;
  int width = 1280, height = 720;
  ParseSize(cl.Value("size"), width, height);  // checked by the parser
  if (cl.Has("play")) {
    // With --screenshot the drive is drawn off-screen and its last frame written.
    std::unique_ptr<OffscreenPicture> picture;
    driverLoaded();
    if (cl.Has("screenshot") && !(picture = OffscreenPicture::Open(engine, width, height))) return 1;
    int code = HeadlessPlay::Main(
        engine,
        [&cl](const std::string& name) {
          return cl.Has(name) ? std::optional(cl.Value(name)) : std::nullopt;
        },
        cl.dt);
    if (picture && !picture->Write(cl.Value("screenshot"), "the drive's last frame") && code == 0) code = 1;
    if (!picture) leaveStanding();
    return code;
  }
  driverLoaded();
  if (cl.Has("screenshot"))
    return RunScreenshot(engine, scene,
                         {cl.Value("screenshot"), width, height, cl.frames < 0 ? 60 : cl.frames, cl.dt});
  if (!cl.headless && window.run) {
    // The settings page's choices, unless the command line says otherwise.
    if (!cl.Has("size")) {
      width = std::clamp(Prefs::GetInt(Display::PREFS_WIDTH, width), 320, 7680);
      height = std::clamp(Prefs::GetInt(Display::PREFS_HEIGHT, height), 240, 4320);
    }
    const bool fullscreen = cl.Has("fullscreen") || Prefs::GetInt(Display::PREFS_FULLSCREEN, 0) == 1;
    return window.run(engine, scene, {"Pavolette", width, height, fullscreen, true, cl.frames, {}});
  }
  const int code = RunHeadless(engine, cl, scene);
  leaveStanding();
  return code;
}

}  // namespace pv
