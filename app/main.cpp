// pavolette: the game headless (tests, pictures, scripted drives) and the way into the window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AssetFolder.h"
#include "EpoxyOnDemand.h"
#include "Game.h"

namespace {
// Builds with the address sanitizer check for leaks as the process exits.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LEAK_CHECK_AT_EXIT = true;
#elif defined(__has_feature)
constexpr bool LEAK_CHECK_AT_EXIT = __has_feature(address_sanitizer);
#else
constexpr bool LEAK_CHECK_AT_EXIT = false;
#endif
}  // namespace

int main(int argc, char** argv) {
  pv::WindowProgram window;
  window.hand = [](char** args) {
    const std::string program = (pv::RunningBinary().parent_path() / "pavolette-window").string();
    execv(program.c_str(), args);
    std::fprintf(stderr, "pavolette: cannot start the window program %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
  };
  window.exitsWithoutTeardown = !LEAK_CHECK_AT_EXIT;
  const int code = pv::RunGame(argc, argv, window);
  // The run has flushed and closed all it wrote (the store, the replay, a picture). What is left are
  // objects that live as long as the process (the engine of a run that drew nothing among them),
  // and tearing them down was half a millisecond of a headless drive. A run that drew keeps the
  // whole exit, in which the GL driver finishes writing its shader cache; so does a build that
  // checks for leaks then.
  if (!LEAK_CHECK_AT_EXIT && !pv::EpoxyOpened()) {
    std::fflush(nullptr);
    _exit(code);
  }
  return code;
}
