#include <cstdio>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/Renderer.h"
#include "platform/window/ScreenshotRunner.h"

namespace pv {

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  width = w, height = h;
  return true;
}

int RunScreenshot(Engine& engine, const std::string& scene, const ScreenshotOptions& options) {
  if (options.file.empty()) {
    Log::Error("render", "--screenshot needs a file name");
    return 2;
  }
  auto created = EglContext::Create(false);
  if (!created) {
    Log::Errorf("render", "no off-screen OpenGL: ", created.error());
    return 1;
  }
  std::shared_ptr<EglContext> context = std::move(*created);
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(context);
  if (!renderer.IsReady()) return 1;
  renderer.UseOffscreenScreen(options.width, options.height);

  auto op = engine.Scenes().LoadScene(scene);
  int frames = std::max(options.frames, 1);
  int ran = 0;
  for (; ran < frames && !engine.QuitRequested(); ++ran) {
    engine.Tick(options.dt);
    if (op->failed) break;
  }
  if (op->failed) return 1;
  // Without a camera the picture is the black of a cleared screen, which is no picture of the scene.
  if (renderer.LastStats().screenCameras == 0) {
    Log::Errorf("render", "scene ", scene, " has no camera that draws to the screen; no picture written");
    return 1;
  }
  PixelImage img = renderer.ReadScreen();
  if (!PixelImage::WritePng(options.file, img)) return 1;
  const auto& s = renderer.LastStats();
  std::printf(
      "pavolette: scene %s, %d frames, %dx%d picture in %s (%d draw calls, %d instances, %zu triangles)\n",
      scene.c_str(), ran, img.width, img.height, options.file.c_str(), s.drawCalls, s.instances, s.triangles);
  return Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace pv
