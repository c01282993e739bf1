#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/window/OffscreenPicture.h"
#include "platform/window/WindowRunner.h"

namespace pv {

int RunScreenshot(Engine& engine, const std::string& scene, const ScreenshotOptions& options) {
  if (options.file.empty()) {
    Log::Error("render", "--screenshot needs a file name");
    return 2;
  }
  auto picture = OffscreenPicture::Open(engine, options.width, options.height);
  if (!picture) return 1;
  auto op = engine.Scenes().LoadScene(scene);
  int frames = std::max(options.frames, 1);
  int ran = 0;
  for (; ran < frames && !engine.QuitRequested(); ++ran) {
    engine.Tick(options.dt);
    if (op->failed) break;
  }
  if (op->failed) return 1;
  if (!picture->Write(options.file, "scene " + scene, std::to_string(ran) + " frames")) return 1;
  return Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace pv
