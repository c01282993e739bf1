// Load on pavolette-service over loopback: many clients at once, each with its own connection,
// mixing uploads and searches; prints requests a second, latency percentiles and the service's
// resident memory at the start and the end.
//
//   bench_service [clients=200] [seconds=60] [upload share=0.3]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BlockingHttp.h"
#include "ServiceProcess.h"
#include "multiplayer/ReplayData.h"
#include "platform/store/TempFolder.h"

using namespace pv;
using namespace pv::service;
using Clock = std::chrono::steady_clock;

namespace {

// Starts the service as a child process, loads it from one thread per client and reads its memory
// from /proc while the load runs. Each client picks uploads or searches at random and times them
// into its own list until the main thread raises the stop flag. The lists are merged as the
// threads end, and only after all are joined are they sorted and reported.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // For a line such as "VmRSS: 5120 kB", atol skips the blanks after the six-character prefix and
  // stops at the unit, giving 5120. If the file cannot be opened the loop never runs and the
  // result is -1.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// A lesson drive of about a minute: 600 samples at 10 m/s.
std::string DriveText(int map, int level) {
  ReplayData d;
  d.playerName = "bench";
  d.licencePlate = "PV 1";
  d.map = map;
  d.level = level;
  d.xp = 100;
  for (int i = 0; i < 600; ++i)
    d.Transforms.emplace_back(Vector3(0, 0, static_cast<float>(i)), Quaternion(1, 0, 0, 0), 0.1f);
  return d.ToJSON();
}

}  // namespace

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 200;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  const double uploadShare = argc > 3 ? std::atof(argv[3]) : 0.3;
  TempFolder temp;
  ServiceProcess service(temp.Path() / "data",
                         {"--address-rate", "0", "--player-rate", "0", "--threads", "32"});
  if (!service.Running()) {
    std::fprintf(stderr, "service did not start:\n%s", service.Output().c_str());
    return 1;
  }
  const long rssStart = ResidentKiB(service.Pid());
  const std::string finder = service.BaseUrl() + "/apps/api/pavolette/multiplayer/v1/matchfinder.php";
  const std::string processor = service.BaseUrl() + "/apps/api/pavolette/multiplayer/v1/matchprocessor.php";
  // Built once before the threads start and then only read by them, so serialising the replay is
  // not part of any latency.
  const std::string drive = DriveText(0, 1);

  std::atomic<bool> stop = false;
  std::atomic<long> failures = 0, uploads = 0;
  std::mutex mutex;
  std::vector<double> latencies;  // milliseconds
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // The client number is copied because the loop changes it while threads start; everything else
    // is shared by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, c] {
      BlockingHttp http;
      // Seeding with the client number gives each client the same sequence of choices on every
      // run.
      std::mt19937 random(c);
      std::uniform_real_distribution<double> coin(0, 1);
      std::vector<double> mine;
      // The flag is checked between requests, so one already under way is finished and counted.
      for (int i = 0; !stop; ++i) {
        const auto start = Clock::now();
        BlockingResult r;
        // Each client cycles through 50 player ids, so 200 clients use 10,000, shared between
        // uploads and searches.
        const std::string id = "bench-" + std::to_string(c) + "-" + std::to_string(i % 50);
        // The draw lies in [0, 1): a share of 0 never uploads, a share of 1 always does.
        if (coin(random) < uploadShare) {
          r = http.PostMultipart(processor, {{"action", "uploadReplay"},
                                             {"file", "file"},
                                             {"map", "0"},
                                             {"level", "1"},
                                             {"playerId", id},
                                             {"playerName", "bench"},
                                             {"file", drive, "M0L1.rp", "application/json"}});
          if (r.status == 200) ++uploads;
        } else {
          r = http.PostForm(finder, {{"action", "randMatch"}, {"playerId", id}, {"map", "0"}});
        }
        if (r.status != 200) ++failures;
        // Requests that fail are timed as well, so they count in the percentiles and the rate.
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      // Merging once per thread keeps clients from waiting on each other during the load.
      std::lock_guard lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  const auto begin = Clock::now();
  // Memory once the load has settled, and again at the end: flat means no growth between them.
  std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 1000 / 6));
  const long rssSettled = ResidentKiB(service.Pid());
  // Taking off the same rounded quotient makes both sleeps add up to the full time: 10 s and 50 s
  // for the default 60.
  std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 1000 - seconds * 1000 / 6));
  // Read before the stop flag is set, while the clients are still sending.
  const long rssEnd = ResidentKiB(service.Pid());
  stop = true;
  // Joining first lets the latencies be read without the lock, and keeps the service up until the
  // last replies are in.
  for (std::thread& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  service.Stop();

  std::sort(latencies.begin(), latencies.end());
  auto percentile = [&](double p) {
    // Takes the sorted entry at p times the count, rounded down: index 500 of 1000 for the median.
    // The clamp keeps the index inside the list, and an empty list gives 0.
    return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, size_t(p * latencies.size()))];
  };
  std::printf("clients %d, %.1f s, %zu requests (%ld uploads stored), %ld not 200\n", clients, elapsed,
              latencies.size(), uploads.load(), failures.load());
  std::printf("requests/s %.0f, latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", latencies.size() / elapsed,
              percentile(0.50), percentile(0.99), latencies.empty() ? 0.0 : latencies.back());
  std::printf("service resident memory: idle %ld KiB, under load after %d s %ld KiB, at the end %ld KiB\n",
              rssStart, seconds / 6, rssSettled, rssEnd);
  // Requests that were not answered with 200 show only in the printed counts, not in the exit
  // status.
  return 0;
}
