#pragma once
// Runs a function in a forked child process, for tests of what survives a process that dies.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace pv::test {

// Starts fn in a child that exits with 0 when fn returns; returns the child's id.
inline pid_t StartChild(const std::function<void()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    fn();
    ::_exit(0);
  }
  return pid;
}

// Waits for the child; returns its wait status.
inline int WaitChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

inline int RunChild(const std::function<void()>& fn) {
  return WaitChild(StartChild(fn));
}

inline bool KilledBy(int status, int signal) {
  return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

}  // namespace pv::test
