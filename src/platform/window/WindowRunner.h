#pragma once
// The desktop window (SDL2, OpenGL 3.3 core, vsync, high-DPI, F11 or Alt+Enter for fullscreen)
// running the game at real time until it closes; only the window program links it.
#include <functional>
#include <string>

#include "platform/window/ScreenshotRunner.h"

namespace pv {

class Engine;

struct WindowOptions {
  std::string title = "Pavolette";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frames = -1;  // stop after this many frames; -1 runs until the window closes
  // Runs once the first frame is on screen (the sound device opens there).
  std::function<void()> afterFirstFrame;
};

// Loads `scene`, runs it, and returns the process exit code (0 when the scene loaded and no
// error was logged).
int RunWindowed(Engine& engine, const std::string& scene, const WindowOptions& options);

}  // namespace pv
