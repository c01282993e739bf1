/*
 * Starts a private PostgreSQL server by shell commands and keeps either a connection string or the
 * reason for failure. The constructor finds the binaries, runs initdb, picks a port and starts the
 * server, and it returns at the first step that fails. Both constructor and destructor go through
 * Run, which adds the user switch needed under root.
 */
#include "PostgresCluster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace pv::service {

namespace {

// A port that was free a moment ago on 127.0.0.1.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // The port stays 0 from the initialisation, which asks the kernel to pick a free one;
  // getsockname then reads back which it was.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

std::string FindBinFolder() {
  std::error_code ec;
  // With the error code passed in, an absent folder gives an empty range instead of an exception,
  // and the result is an empty string.
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
    if (std::filesystem::exists(version.path() / "bin" / "initdb")) return (version.path() / "bin").string();
  return {};
}

}  // namespace

int PostgresCluster::Run(const std::string& command) {
  const int status = std::system((runAs + command + " >" + temp.Path().string() + "/pg.log 2>&1").c_str());
  // A command ended by a signal has no exit code and counts as -1, so callers only compare with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PostgresCluster::PostgresCluster() {
  bin = FindBinFolder();
  if (bin.empty()) {
    notInstalled = true;
    problem = "no PostgreSQL server binaries under /usr/lib/postgresql";
    return;
  }
  dataDir = (temp.Path() / "cluster").string();
  if (::getuid() == 0) {
    runAs = "runuser -u nobody -- ";
    std::filesystem::create_directories(dataDir);
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::all);  // nobody writes its log there
    if (std::system(("chown nobody " + dataDir).c_str()) != 0) {
      problem = "cannot hand the cluster folder to nobody";
      return;
    }
  }
  if (Run(bin + "/initdb -A trust -U postgres -E UTF8 --no-sync -D " + dataDir) != 0) {
    problem = "initdb failed";
    return;
  }
  const int port = FreePort();
  const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port) +
                              " -c unix_socket_directories=" + dataDir + " -c fsync=off";
  if (Run(bin + "/pg_ctl -w -t 60 -D " + dataDir + " -o '" + options + "' -l " + dataDir +
          "/server.log start") != 0) {
    problem = "pg_ctl start failed";
    return;
  }
  started = true;
  conninfo = "host=127.0.0.1 port=" + std::to_string(port) + " user=postgres dbname=postgres";
}

PostgresCluster::~PostgresCluster() {
  // The body runs before the members are destroyed, so the temporary folder still exists while the
  // server shuts down.
  if (started) Run(bin + "/pg_ctl -w -D " + dataDir + " -m fast stop");
}

}  // namespace pv::service
