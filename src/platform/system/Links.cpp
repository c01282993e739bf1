/*
 * Hands a web or mail address to an external opener program, or to a receiver function when one is
 * set. Open checks the address first, so a receiver also gets only addresses that pass IsAllowed.
 * The opener and the receiver are process-wide state without a lock.
 */
#include "platform/system/Links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace pv {
namespace {
constexpr const char* TAG = "links";

std::string& OpenerSlot() {
  static std::string opener = Links::DEFAULT_OPENER;
  return opener;
}

// Only s is lower-cased, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
std::function<void(const std::string&)>& ReceiverSlot() {
  static std::function<void(const std::string&)> receiver;
  return receiver;
}
}  // namespace

bool Links::IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > MAX_LENGTH) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
         StartsWithNoCase(url, "mailto:");
}

bool Links::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning(TAG, "refusing to open an address that is not http, https or mailto");
    return false;
  }
  std::string address(url);
  if (const auto& receiver = ReceiverSlot()) {
    receiver(address);
    return true;
  }
  std::string program = Opener();
  // The address is passed as one argument with no shell between, so characters such as & or ; in
  // it keep their plain meaning.
  char* argv[] = {program.data(), address.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // Searches PATH for the program and returns the error number itself instead of setting errno.
  int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    Log::Warningf(TAG, "cannot start ", program, ": ", std::strerror(err));
    return false;
  }
  // The opener hands the address on and exits; reap it so it does not linger as a zombie.
  std::thread([pid] {
    // The thread has its own copy of pid, since Open returns while it still waits.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // True means the program was started, not that it managed to open the address.
  return true;
}

void Links::SetOpener(std::string program) {
  OpenerSlot() = program.empty() ? DEFAULT_OPENER : std::move(program);
}

const std::string& Links::Opener() {
  return OpenerSlot();
}

void Links::SetReceiver(std::function<void(const std::string&)> receiver) {
  ReceiverSlot() = std::move(receiver);
}

}  // namespace pv
