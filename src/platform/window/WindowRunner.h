#pragma once
// The two ways the binary draws: a desktop window (SDL2, OpenGL 3.3 core, vsync, high-DPI, F11
// or Alt+Enter for fullscreen) running the game at real time until the window closes, and a
// headless run that draws through EGL off-screen and writes the last frame as a PNG.
#include <functional>
#include <string>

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

struct ScreenshotOptions {
  std::string file;
  int width = 1280;
  int height = 720;
  int frames = 60;
  float dt = 0.02f;
};

// Parses "1280x720"; false for anything else or a side outside 1..8192.
bool ParseSize(const std::string& text, int& width, int& height);

// Both load `scene`, run, and return the process exit code (0 when the scene loaded and no error
// was logged).
int RunWindowed(Engine& engine, const std::string& scene, const WindowOptions& options);
int RunScreenshot(Engine& engine, const std::string& scene, const ScreenshotOptions& options);

}  // namespace pv
