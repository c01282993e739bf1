// pavolette-service: the match service, configuration document, ad pictures and review collector
// of the game, on one port. See ServiceOptions for the flags.
#include <malloc.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>

#include "HttpServer.h"
#include "MatchService.h"
#include "SeedReplays.h"
#include "ServiceOptions.h"

#ifndef PAVOLETTE_SERVICE_SEEDS
#define PAVOLETTE_SERVICE_SEEDS ""
#endif

using namespace pv::service;

namespace {
// The installed seed folder beside the binary (bin/../share/pavolette/assets/service/seeds), else
// the source tree's.
std::string DefaultSeeds() {
  std::error_code ec;
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = binary.parent_path().parent_path() / "share/pavolette/assets/service/seeds";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return PAVOLETTE_SERVICE_SEEDS;
}
}  // namespace

int main(int argc, char** argv) {
  ServiceOptions options;
  std::string error;
  if (!options.Parse(argc, argv, error)) {
    std::fprintf(stderr, "pavolette-service: %s\n%s", error.c_str(), ServiceOptions::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(ServiceOptions::Usage(), stdout);
    return 0;
  }
  // A few malloc arenas for the pool's threads, so memory stays flat instead of fragmenting.
  mallopt(M_ARENA_MAX, 4);
  // The signals are taken by sigwait below; every thread started from here on has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  const std::string database = options.database.empty() ? options.dataDir + "/service.db" : options.database;
  std::unique_ptr<ReplayStore> store = ReplayStore::Open(database, error);
  if (!store) {
    std::fprintf(stderr, "pavolette-service: cannot open the store: %s\n", error.c_str());
    return 1;
  }
  ServiceSettings settings;
  settings.dataDir = options.dataDir;
  settings.addressRatePerMinute = options.addressRate;
  settings.playerRatePerMinute = options.playerRate;
  settings.replayLimits.maxSpeed = 1.1f * options.maxSpeedKmh / 3.6f;
  MatchService service(settings, std::move(store));
  if (!options.noSeeds) {
    const std::string seeds = options.seeds.empty() ? DefaultSeeds() : options.seeds;
    std::printf("seeded %d drives from %s\n", SeedReplays(service, seeds, stdout), seeds.c_str());
  }

  HttpServer server(service, stdout);
  if (!server.Start(options.bind, options.port, options.threads, error)) {
    std::fprintf(stderr, "pavolette-service: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on %s:%u\n", options.bind.c_str(), static_cast<unsigned>(server.Port()));
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();  // finishes the requests in flight; every answered upload is already committed
  std::printf("stopped\n");
  return 0;
}
