#pragma once
// A throwaway PostgreSQL cluster for one test run: initdb in a temporary folder, a server on
// 127.0.0.1 and a free port, stopped and removed at the end. PostgreSQL refuses to run as root,
// so under root the cluster belongs to the system user "nobody".
#include <string>

#include "platform/store/TempFolder.h"

namespace pv::service {

class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  // Empty when the cluster did not start; Problem() says why.
  const std::string& ConnectionString() const { return conninfo; }
  const std::string& Problem() const { return problem; }
  // True when no PostgreSQL server binaries are installed at all.
  bool NotInstalled() const { return notInstalled; }

 private:
  int Run(const std::string& command);
  std::string bin;
  std::string runAs;  // "runuser -u nobody -- " under root
  TempFolder temp;
  std::string dataDir;
  std::string conninfo;
  std::string problem;
  bool notInstalled = false;
  bool started = false;
};

}  // namespace pv::service
