/*
 * Parses picture sizes and runs a scene for a fixed number of frames before saving the last one as
 * a picture. The picture is attached to the engine before the scene loads, so it is in place for
 * the first tick.
 */
#include "platform/window/ScreenshotRunner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/window/OffscreenPicture.h"

namespace pv {

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // The fourth conversion catches trailing text: "1280x720" fills three, "1280x720p" fills four
  // and "1280x" two, so both of those are refused. The outputs are written only once every check
  // has passed.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  width = w, height = h;
  return true;
}

int RunScreenshot(Engine& engine, const std::string& scene, const ScreenshotOptions& options,
                  std::unique_ptr<OffscreenPicture> started) {
  if (options.file.empty()) {
    Log::Error("render", "--screenshot needs a file name");
    return 2;
  }
  std::unique_ptr<OffscreenPicture> picture = std::move(started);
  // A picture started earlier keeps the size it was started with; the size in the options matters
  // only when one is opened here.
  if (picture)
    picture->Attach(engine);
  else
    picture = OffscreenPicture::Open(engine, options.width, options.height);
  auto op = engine.Scenes().LoadScene(scene);
  // A request for 0 frames still runs one, so there is a frame to write.
  int frames = std::max(options.frames, 1);
  int ran = 0;
  for (; ran < frames && !engine.QuitRequested(); ++ran) {
    engine.Tick(options.dt);
    if (op->failed) break;
  }
  if (op->failed) return 1;
  if (!picture->Write(options.file, "scene " + scene, std::to_string(ran) + " frames")) return 1;
  // An error logged during the run gives exit code 1 even though the picture was written.
  return Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace pv
