#pragma once
// The game's start-up, shared by the two programs: `pavolette` runs headless itself and hands a
// window run to `pavolette-window`, which alone links SDL, so a headless run loads none of the
// window, input-device and sound libraries.
#include <functional>
#include <string>

#include "platform/window/WindowRunner.h"

namespace pv {

class Engine;

struct WindowProgram {
  // Set in `pavolette`: replaces the process with the window program (returns only on failure).
  std::function<int(char** argv)> hand;
  // Set in `pavolette-window`: runs the window.
  std::function<int(Engine&, const std::string& scene, const WindowOptions&)> run;
  // Set in `pavolette` when the process ends with _exit after a run that drew nothing: such a
  // run leaves its engine standing instead of tearing its objects down one by one.
  bool exitsWithoutTeardown = false;
};

// Parses the flags and runs the game; the process exit code.
int RunGame(int argc, char** argv, const WindowProgram& window);

}  // namespace pv
