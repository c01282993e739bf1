#pragma once
// The command line of pavolette-service.
#include <cstdint>
#include <string>

namespace pv::service {

struct ServiceOptions {
  uint16_t port = 8470;
  std::string bind = "127.0.0.1";
  std::string dataDir;
  std::string database;  // empty: dataDir + "/service.db"; else a SQLite path or a PostgreSQL connection
  std::string seeds;     // folder of seed drives; empty: the built-in one
  bool noSeeds = false;
  int threads = 32;
  int addressRate = 120;
  int playerRate = 30;
  float maxSpeedKmh = 330;
  bool help = false;

  // False with `error` set for an unknown flag or a bad value.
  bool Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};

}  // namespace pv::service
