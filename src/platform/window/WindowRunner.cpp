#include "platform/window/WindowRunner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/RasterizerThreads.h"
#include "platform/render/Renderer.h"
#include "platform/system/Display.h"

namespace pv {

namespace {

// Owns the window and its GL context for as long as the renderer lives.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~SdlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
};

void ToggleFullscreen(SDL_Window* w) {
  bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// With neither X11 nor Wayland to talk to, SDL falls back to its off-screen driver and the game
// would run in a window nobody sees. Only a driver chosen on purpose (SDL_VIDEODRIVER) may be one.
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool invisible =
      !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (!invisible || (chosen && *chosen)) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland))
    Log::Errorf("window", "cannot reach the display (DISPLAY=", x11 ? x11 : "",
                ", WAYLAND_DISPLAY=", wayland ? wayland : "",
                "); run with --headless to play without a window");
  else
    Log::Error(
        "window",
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless, "
        "or --headless --screenshot FILE for a picture");
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  return false;
}

}  // namespace

int RunWindowed(Engine& engine, const std::string& scene, const WindowOptions& options) {
  RasterizerThreads::Apply();  // before the driver reads it, and before a second thread runs
  // The GL driver (the software rasteriser and its LLVM: tens of milliseconds of loading and
  // relocating) loads on a thread of its own while SDL reaches the display. It is waited for
  // before SDL loads GL, so that the two never start the driver at the same time.
  std::jthread driver([] { EglContext::LoadDriver(); });
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Errorf("window", "cannot start SDL video (", SDL_GetError(), "); try --headless");
    return 1;
  }
  if (!HasDisplay()) return 1;
  auto win = std::make_shared<SdlWindow>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  driver.join();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  win->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.width, options.height, flags);
  if (!win->window) {
    Log::Errorf("window", "cannot open a window (", SDL_GetError(), ")");
    return 1;
  }
  win->context = SDL_GL_CreateContext(win->window);
  if (!win->context) {
    Log::Errorf("window", "cannot create an OpenGL 3.3 context (", SDL_GetError(), ")");
    return 1;
  }
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  InputModule* input = InputModule::Ensure();
  input->OpenGamepads();
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(win);
  if (!renderer.IsReady()) return 1;
  auto resize = [&] {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(win->window, &dw, &dh);
    SDL_GetWindowSize(win->window, &ww, &wh);
    renderer.SetScreen(dw, dh, 0);
    input->windowHeight = wh;
  };
  resize();
  // The settings page reaches the window through these while it is open.
  Display::setFullscreen = [&](bool full) {
    SDL_SetWindowFullscreen(win->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  };
  Display::setSize = [&](int w, int h) { SDL_SetWindowSize(win->window, w, h); };
  struct Unhook {
    ~Unhook() {
      Display::setFullscreen = nullptr;
      Display::setSize = nullptr;
    }
  } unhook;

  input->SetEventPump([&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) engine.RequestQuit();
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            resize();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input->ResetAll();
            engine.SendApplicationFocus(false);
            engine.SendApplicationPause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SendApplicationPause(false);
            engine.SendApplicationFocus(true);
            break;
          default:
            break;
        }
      }
      bool altEnter = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                      e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
      if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 || altEnter))
        ToggleFullscreen(win->window);
      if (!altEnter) input->HandleEvent(e);  // Alt+Enter belongs to the window, not to the game
    }
  });

  auto op = engine.Scenes().LoadScene(scene);
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  int ran = 0;
  while (!engine.QuitRequested() && (options.frames < 0 || ran < options.frames)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / freq);
    last = now;
    engine.Tick(dt);
    SDL_GL_SwapWindow(win->window);
    if (ran == 0 && options.afterFirstFrame) options.afterFirstFrame();
    // A minimised window has no vsync to pace it: do not spin.
    if (SDL_GetWindowFlags(win->window) & SDL_WINDOW_MINIMIZED) SDL_Delay(16);
    ++ran;
    if (op->failed) break;
  }
  input->SetEventPump(nullptr);
  input->CloseGamepads();
  bool ok = !op->failed;
  return ok ? 0 : 1;
}

}  // namespace pv
