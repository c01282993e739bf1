/*
 * Works out a thread count from cores and load, and passes it on through the process environment.
 */
#include "platform/render/RasterizerThreads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace pv {

int RasterizerThreads::Choose(int cores, double load) {
  cores = std::max(cores, 1);
  if (!std::isfinite(load) || load < 0) load = 0;
  // The load is rounded down: 8 cores at 3.7 leave 5 idle, so 7 threads. A load of 20 makes this
  // negative and MIN applies.
  const int idle = cores - static_cast<int>(std::floor(load));
  const int wanted = std::clamp(idle + 2, MIN, MAX_USEFUL);
  // The core limit comes last, so a single core gets 1 thread, below MIN.
  return std::min(wanted, cores);
}

void RasterizerThreads::Apply() {
  if (std::getenv("LP_NUM_THREADS")) return;
  double load = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  const int n = Choose(static_cast<int>(std::thread::hardware_concurrency()), load);
  setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 0);
}

}  // namespace pv
