#pragma once
// Resident memory of this process from /proc/self/status, for the benchmarks that draw: the peak
// read after the drawing shows growth a frame that a figure read early would hide.
#include <cstdlib>
#include <fstream>
#include <string>

namespace pv::bench {

struct ProcessMemory {
  double residentMb = 0;  // VmRSS, MB
  double peakMb = 0;      // VmHWM, the highest resident so far, MB

  static ProcessMemory Now() {
    ProcessMemory m;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("VmRSS:", 0) == 0) m.residentMb = std::atof(line.c_str() + 6) / 1024.0;
      if (line.rfind("VmHWM:", 0) == 0) m.peakMb = std::atof(line.c_str() + 6) / 1024.0;
    }
    return m;
  }
};

}  // namespace pv::bench
