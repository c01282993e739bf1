// pavolette: the game headless (tests, pictures, scripted drives) and the way into the window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AssetFolder.h"
#include "EpoxyOnDemand.h"
#include "Game.h"
#include "platform/render/EglContext.h"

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
  // objects that live as long as the process: tearing down the engine of a drive was half a
  // millisecond, that of a picture (its GL objects, the driver's threads and compiled code) 7-8 ms
  // and more in the exit handlers. A run that drew first lets the GL driver finish writing its
  // shader cache (an exit would drop what is still queued). A build that checks for leaks keeps the
  // whole exit.
  if (!LEAK_CHECK_AT_EXIT) {
    if (pv::EpoxyOpened()) pv::EglContext::FinishDriverWrites();
    std::fflush(nullptr);
    _exit(code);
  }
  return code;
}
