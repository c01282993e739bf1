#pragma once
// pavolette-service as a child process on 127.0.0.1 and a free port, for tests and benchmarks:
// started with a data folder and extra flags, stopped with SIGTERM (or killed outright), always
// by its own process id.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pv::service {

class ServiceProcess {
 public:
  // Starts the binary and waits until it listens; Running() tells whether it did.
  ServiceProcess(const std::filesystem::path& dataDir, std::vector<std::string> flags = {});
  ~ServiceProcess();  // stops it if still running
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  bool Running() const { return pid > 0; }
  int Port() const { return port; }
  pid_t Pid() const { return pid; }
  // "http://127.0.0.1:PORT"
  std::string BaseUrl() const;
  // SIGTERM, then waits; the exit status (-1 when it did not exit normally).
  int Stop();
  // SIGKILL, then waits.
  void Kill();
  // Everything it wrote to standard output so far.
  std::string Output() const;

  static std::string BinaryPath();

 private:
  int Wait();
  pid_t pid = -1;
  int port = 0;
  std::filesystem::path logFile;
};

}  // namespace pv::service
