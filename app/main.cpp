// pavolette: the game headless (tests, pictures, scripted drives) and the way into the window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AssetFolder.h"
#include "Game.h"

int main(int argc, char** argv) {
  pv::WindowProgram window;
  window.hand = [](char** args) {
    const std::string program = (pv::RunningBinary().parent_path() / "pavolette-window").string();
    execv(program.c_str(), args);
    std::fprintf(stderr, "pavolette: cannot start the window program %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
  };
  return pv::RunGame(argc, argv, window);
}
