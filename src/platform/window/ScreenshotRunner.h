#pragma once
// The headless picture run: the game drawn off-screen through EGL, the last frame written as a PNG.
#include <memory>
#include <string>

namespace pv {

class Engine;
class OffscreenPicture;

struct ScreenshotOptions {
  std::string file;
  int width = 1280;
  int height = 720;
  int frames = 60;
  float dt = 0.02f;
};

// Parses "1280x720"; false for anything else or a side outside 1..8192.
bool ParseSize(const std::string& text, int& width, int& height);

// Loads `scene`, runs it and writes the picture; the process exit code (0 when the scene loaded
// and no error was logged). Draws with `started` (OffscreenPicture::Start of the options' size)
// when given.
int RunScreenshot(Engine& engine, const std::string& scene, const ScreenshotOptions& options,
                  std::unique_ptr<OffscreenPicture> started = nullptr);

}  // namespace pv
