/*
 * Runs the service binary as a child process and learns its port from its output. The constructor
 * forks, sends the child's output to a log file and polls that file for the listening line. Stop
 * asks for a clean end with SIGTERM and Kill forces one with SIGKILL; both reap the child through
 * Wait.
 */
#include "ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace pv::service {

std::string ServiceProcess::BinaryPath() {
  return PAVOLETTE_SERVICE_BINARY;
}

ServiceProcess::ServiceProcess(const std::filesystem::path& dataDir, std::vector<std::string> flags) {
  std::filesystem::create_directories(dataDir);
  logFile = dataDir / ("service-" + std::to_string(::getpid()) + ".log");
  // Port 0 lets the system pick a free port. The caller's flags come last, so they override these.
  std::vector<std::string> args = {BinaryPath(), "--port", "0", "--data-dir", dataDir.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    // execv wants a null-terminated array of mutable pointers; they point into args, which stays
    // alive until the exec.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return;
  // The service prints the port it bound; a start takes milliseconds, the bound is generous.
  const std::string marker = "listening on 127.0.0.1:";
  // 1000 turns with a 10 ms sleep allow at least 10 seconds for the start.
  for (int i = 0; i < 1000; ++i) {
    const std::string out = Output();
    if (auto at = out.find(marker); at != std::string::npos) {
      port = std::atoi(out.c_str() + at + marker.size());
      if (port > 0) return;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Kill();
}

ServiceProcess::~ServiceProcess() {
  if (Running()) Stop();
}

std::string ServiceProcess::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port);
}

std::string ServiceProcess::Output() const {
  std::ifstream in(logFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int ServiceProcess::Wait() {
  int status = 0;
  // A signal handled by this process can interrupt waitpid, so that case is retried.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The system may reuse a reaped pid, so it is forgotten here to keep later signals from reaching
  // another process.
  pid = -1;
  // A child ended by a signal has no exit code and reports -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServiceProcess::Stop() {
  if (!Running()) return -1;
  ::kill(pid, SIGTERM);
  return Wait();
}

void ServiceProcess::Kill() {
  if (!Running()) return;
  ::kill(pid, SIGKILL);
  Wait();
}

}  // namespace pv::service
