/*
 * Covers the parsing of window sizes and the windowed main loop. The loop test runs two engines in
 * turn: the first meets a queued focus loss and stops at its frame limit, the second is ended by a
 * queued quit event. A component in the first scene writes the application callbacks it gets to a
 * shared list, which the test reads after the loop has returned.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/window/WindowRunner.h"

namespace pv::test {
namespace {

TEST(ParseSize, AcceptsWidthByHeightOnly) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"1280x720", true, 1280, 720},   {"64X48", true, 64, 48},  {"1x1", true, 1, 1},
      {"8192x8192", true, 8192, 8192}, {"8193x10", false, 0, 0}, {"0x720", false, 0, 0},
      {"-5x5", false, 0, 0},           {"1280", false, 0, 0},    {"1280x720x3", false, 0, 0},
      {"1280*720", false, 0, 0},       {"", false, 0, 0},        {"axb", false, 0, 0}};
  for (const auto& c : cases) {
    // 7 is in none of the cases, so a failed parse that wrote to the width would show.
    int w = 7, h = 7;
    EXPECT_EQ(ParseSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_EQ(w, 7) << "untouched on failure";
    }
  }
}

struct Recorder : Component {
  static std::vector<std::string>& Calls() {
    // Static, so the recorded calls do not depend on the life of the component or its scene.
    static std::vector<std::string> calls;
    return calls;
  }
  void OnApplicationFocus(bool focused) override { Calls().push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { Calls().push_back(paused ? "pause" : "resume"); }
};

// The real windowed loop on SDL's off-screen video driver (no display needed).
TEST(WindowRunner, RunsFramesReportsFocusAndQuits) {
  // Has to be set before SDL starts its video subsystem, which reads it to choose the driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The event queue must exist before the window does, because the test pushes its event ahead of
  // RunWindowed.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    Engine engine(Engine::Settings{false});
    RegisterRenderComponents();
    Recorder::Calls().clear();
    engine.Scenes().RegisterScene("window_test", [](Scene& s) {
      s.CreateObject("Recorder")->AddComponent<Recorder>();
      return true;
    });
    // Queued before the window opens, so the loop meets them in its first frames.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // The 5 is the frame limit, which ends this run without a quit request.
    int code = RunWindowed(engine, "window_test", {"test", 160, 90, false, false, 5, {}});
    EXPECT_EQ(code, 0);
    EXPECT_NE(Renderer::Current(), nullptr) << "the window drew with the renderer";
    auto& calls = Recorder::Calls();
    auto blur = std::find(calls.begin(), calls.end(), "blur");
    ASSERT_NE(blur, calls.end());
    // Guards the read of the next entry, which has to follow the blur directly.
    ASSERT_NE(blur + 1, calls.end());
    EXPECT_EQ(*(blur + 1), "pause") << "a lost focus pauses";
  }

  // A quit request ends the loop before its frame limit.
  Engine second(Engine::Settings{false});
  second.Scenes().RegisterScene("window_test", [](Scene&) { return true; });
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The limit of 100000 frames is far away, so the queued quit is what ends this run.
  EXPECT_EQ(RunWindowed(second, "window_test", {"test", 160, 90, false, false, 100000, {}}), 0);
  EXPECT_TRUE(second.QuitRequested());
  // SDL counts the starts of a subsystem, so two quits balance the two explicit starts above.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace pv::test
